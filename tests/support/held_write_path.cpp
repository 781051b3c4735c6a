/*
 * Pairs a library path fixed at compile time with the caller's arm file; an empty armPath leaves
 * the hold off.
 */
#include "tests/support/held_write.h"

QStringList heldWriteEnvironment(const QString& armPath) {
    return {QStringLiteral("LD_PRELOAD=") + QStringLiteral(VELMOR_HELD_WRITE_PATH),
            QStringLiteral("VELMOR_HELD_WRITE_ARM=") + armPath};
}
