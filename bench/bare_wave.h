#pragma once
// The yardstick of the desk rooms' waves: plain sockets on this machine, each asking at once for
// as many bytes as a whole day's reply and reading them as a desk does, from a sender that has
// them ready and does nothing else. What such a wave costs with no server at all.
#include <QtGlobal>
#include <vector>

// Each client's milliseconds from its ask to its last byte.
std::vector<double> bareWave(int clients, qint64 replyBytes);
