#pragma once
// Groups of course objects switched on one group at a time.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/scene/FieldTraits.h"

namespace rf {
class GameObject;
}  // namespace rf

namespace ringfall {

/// Groups of objects switched on one group per ActivateNext.
class QueueActivator final : public rf::Component {
public:
    /// One group of objects.
    struct GameObjectArr {
        std::vector<rf::Ref<rf::GameObject>> objects;  ///< switched on in order
        /// The serialized fields of a group.
        static void Describe(rf::RecordBuilder<GameObjectArr>& r);
    };

    /// The groups in order; an entry may be missing (null in a scene file).
    std::vector<std::optional<GameObjectArr>> activateObjectsQueue;
    std::string activateObjectMessage;  ///< "" sends none

    /// Switches on the next group; a missing group switches nothing on but still takes its
    /// step. True while a step was left, false once the queue is used up.
    bool ActivateNext();
    /// Position of the next group in the queue.
    int NextGroupIndex() const { return nextGroupIndex_; }

private:
    int nextGroupIndex_ = 0;
};

}  // namespace ringfall

/// A group slot of a queue: a record, or null for a missing group.
template <>
struct rf::FieldTraits<std::optional<ringfall::QueueActivator::GameObjectArr>> {
    using Group = ringfall::QueueActivator::GameObjectArr;
    static void Read(const rf::Json& j, std::optional<Group>& out, rf::LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        rf::FieldTraits<Group>::Read(j, *out, ctx);
    }
    static rf::Json Dump(const std::optional<Group>& v, const rf::FieldDumpContext& ctx) {
        if (!v) return nullptr;
        return rf::FieldTraits<Group>::Dump(*v, ctx);
    }
    static void Copy(std::optional<Group>& dst, const std::optional<Group>& src,
                     rf::CloneContext& ctx) {
        if (!src) {
            dst.reset();
            return;
        }
        dst.emplace();
        rf::FieldTraits<Group>::Copy(*dst, *src, ctx);
    }
};
