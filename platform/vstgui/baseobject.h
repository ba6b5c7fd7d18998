// CBaseObject: the reference-counted root of every view, bitmap, font and drawing object.
#pragma once

#include <cstdint>

typedef const char* IdStringPtr;

// Gives a class its type test by name and its copy: CLASS_METHODS(CKnob, CControl).
#define CLASS_METHODS(name, parent)                                                            \
    bool isTypeOf(IdStringPtr type) const override                                             \
    {                                                                                          \
        return isTypeName(type, #name) || parent::isTypeOf(type);                              \
    }                                                                                          \
    CBaseObject* newCopy() const override { return new name(*this); }

class CBaseObject
{
public:
    CBaseObject() = default;
    virtual ~CBaseObject() = default;
    // A copy is a new object with a reference count of its own.
    CBaseObject(const CBaseObject&) {}
    CBaseObject& operator=(const CBaseObject&) = delete;

    void remember() { nbReference++; }
    // Releases one reference; the object deletes itself when none is left.
    void forget();
    int32_t getNbReference() const { return nbReference; }

    virtual bool isTypeOf(IdStringPtr type) const { return isTypeName(type, "CBaseObject"); }
    virtual CBaseObject* newCopy() const { return nullptr; }

    // Tells the object's dependents of a change. Nothing depends on our objects, so only
    // the number of messages of each kind is kept, for tests.
    void changed(IdStringPtr message);
    int32_t getChangedCount(IdStringPtr message) const;

protected:
    static bool isTypeName(IdStringPtr type, IdStringPtr name);

private:
    static constexpr int kMaxMessageKinds = 8;
    struct MessageCount
    {
        IdStringPtr message;
        int32_t count;
    };

    int32_t nbReference = 1;
    MessageCount messages[kMaxMessageKinds] = {};
};
