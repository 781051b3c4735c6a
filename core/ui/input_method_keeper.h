#pragma once
// Hangul comes from the input method a syllable at a time, composed in place (the preedit)
// before it is committed. Two things the toolkit does while a syllable composes would break it:
// - a grid that opens a cell's editor on the first key keeps the keys itself until the first
//   commit and then hands them to the editor the way a click does, which makes the input
//   method end the next syllable just begun: its first jamo is cut off ("광ㅇㅓ" for "광어");
// - the keys moving on mid-syllable (a click into another field, the tab a ring opens) put
//   the syllable into the field it was typed in, and the engine, told to start again, sends the
//   same syllable once more a moment later, into whatever field has the keys by then.
// And text an input method commits with nothing composed first (digits) into a grid whose cell
// is not open yet is taken by the grid for a search of its rows, and lost.
// One keeper serves the whole program, installed as its forms are made; installing it again
// does nothing. It lets a cell's editor take the keys without ending the syllable, drops the
// engine's repeat of a syllable already put where it belongs, and opens a closed cell with
// committed text as the key that types it would.
void KeepInputMethodCompositions();
