/*
 * Builds the shared Session on first use; later calls return the same object.
 */
#include "core/session/session.h"

Session& session() {
    static Session instance;
    return instance;
}
