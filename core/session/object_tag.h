#pragma once
// The Tag every window and control of the system carries: a number that tells callers
// which window class or order-window slot they hold, kept as the object's "Tag" property.
class QObject;

int tagOf(const QObject* object); // 0 when the object carries none
void setTag(QObject* object, int tag);
