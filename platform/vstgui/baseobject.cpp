// CBaseObject: the reference-counted root of every view, bitmap, font and drawing object.
#include "vstgui/baseobject.h"

#include <cstring>

void CBaseObject::forget()
{
    // The call that drops the count to zero deletes the object, so a caller must not touch it
    // after its last forget.
    if (--nbReference == 0)
        delete this;
}

bool CBaseObject::isTypeName(IdStringPtr type, IdStringPtr name)
{
    // A null type never matches.
    return type && std::strcmp(type, name) == 0;
}

void CBaseObject::changed(IdStringPtr message)
{
    if (!message)
        return;
    // Slots fill in order: a message that finds no match claims the first empty slot and is
    // counted there; equal text shares a slot even from different pointers; once all eight slots
    // hold other messages, a new kind is not counted.
    for (MessageCount& entry : messages)
    {
        if (!entry.message)
            entry.message = message;
        if (std::strcmp(entry.message, message) == 0)
        {
            entry.count++;
            return;
        }
    }
}

int32_t CBaseObject::getChangedCount(IdStringPtr message) const
{
    // Unknown or null messages count 0.
    for (const MessageCount& entry : messages)
        if (entry.message && message && std::strcmp(entry.message, message) == 0)
            return entry.count;
    return 0;
}
