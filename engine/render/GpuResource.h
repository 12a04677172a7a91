#pragma once
// The device-side copy of a mesh or texture: owned by the resource, made by the device that draws
// it.

namespace rf {

/// Base of a device's copy of a resource; the device releases its GPU objects in the destructor.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

}  // namespace rf
