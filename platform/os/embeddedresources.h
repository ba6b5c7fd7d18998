// The pictures a library carries in itself: tables of named byte arrays, found by name.
#pragma once

#include <cstddef>

struct EmbeddedResource
{
    const char* name;
    const unsigned char* data;
    size_t size;
};

// One library's table. The table that the build generates from a resource folder registers
// itself when the library is loaded; a library may hold several.
struct EmbeddedResourceTable
{
    const EmbeddedResource* resources;
    size_t count;
    EmbeddedResourceTable* next;
};

void registerEmbeddedResources(EmbeddedResourceTable& table);
void unregisterEmbeddedResources(EmbeddedResourceTable& table);

// The resource of that exact name in any registered table, or null.
const EmbeddedResource* findEmbeddedResource(const char* name);

// Registers a table for the lifetime of the object (a static one in the generated file).
class EmbeddedResourceRegistration
{
public:
    EmbeddedResourceRegistration(const EmbeddedResource* resources, size_t count);
    ~EmbeddedResourceRegistration();
    EmbeddedResourceRegistration(const EmbeddedResourceRegistration&) = delete;
    EmbeddedResourceRegistration& operator=(const EmbeddedResourceRegistration&) = delete;

private:
    EmbeddedResourceTable table;
};
