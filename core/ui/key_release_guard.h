#pragma once
// The release of a key belongs to the widget its press went to. Many of the desk's fields act
// on a key's press by moving the focus on (Enter into the next field, a box closed by Enter);
// the same key's release then arrives in the field the focus moved to, whose key-up handler
// would take it for a key of its own and move on again. Such a release is dropped. A key whose
// press went to a shortcut (the order form's function keys) is held by the widget that had the
// focus when it was pressed.
//
// One guard serves the whole program, installed as its forms are made; installing it again
// does nothing.
void GuardKeyReleases();
