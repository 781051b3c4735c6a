/*
 * Stores the tag as a dynamic property; an unset tag reads as 0, and null objects are tolerated.
 */
#include "core/session/object_tag.h"

#include <QObject>
#include <QVariant>

namespace {
constexpr char kTagProperty[] = "Tag";
}

int tagOf(const QObject* object) {
    return object ? object->property(kTagProperty).toInt() : 0;
}

void setTag(QObject* object, int tag) {
    if (object)
        object->setProperty(kTagProperty, tag);
}
