/*
 * Passes the delay as decimal text, which the preloaded library parses once per process; 0 turns
 * the delay off.
 */
#include "tests/support/late_release.h"

QStringList lateReleaseEnvironment(int ms) {
    return {QStringLiteral("LD_PRELOAD=") + QStringLiteral(VELMOR_LATE_RELEASE_PATH),
            QStringLiteral("VELMOR_LATE_RELEASE_MS=%1").arg(ms)};
}
