/*
 * Runs tweens that a manager owns and callers reach through handles. Add puts a record in a slot
 * and its index in order_; Update walks order_, and Advance moves the record's clock, captures the
 * start value on the first run and sends the eased fraction to the driver. Ending a tween only
 * marks its record dead; Compact frees the slot later, never while Update is walking the list. A
 * handle names a slot and a generation, so it reads as inactive once its tween is dead or the slot
 * has been reused.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "engine/core/Event.h"

namespace rf {

// State of one tween. The settings come from the handle's setters, while leg, legTime and started
// belong to Advance. For endless tweens leg holds only 0 or 1 once it has advanced.
struct TweenRecord {
    std::unique_ptr<TweenDriver> driver;
    const void* key = nullptr;
    Ease ease = kDefaultEase;
    float duration = 0.0f;
    float delay = 0.0f;
    float speed = 1.0f;
    int legs = 1;
    LoopMode loopMode = LoopMode::Restart;
    TweenPhase phase = TweenPhase::Frame;
    bool unscaled = false;
    bool started = false;
    bool dead = false;  // completed or killed
    int leg = 0;
    float legTime = 0.0f;
    // The tick of the update in which the tween was added, or 0 when added outside one. Update
    // raises tick_ before comparing, so 0 does not hold a tween back.
    uint64_t bornTick = 0;
    std::vector<std::function<void()>> done;
};

// The record sits behind a pointer so that it keeps its address when slots_ grows, as Update may
// still be working on it while a callback adds tweens.
struct TweenManager::Slot {
    std::unique_ptr<TweenRecord> record;
    // Starts at 1, so the 0 of a default-made handle matches no fresh slot.
    uint32_t generation = 1;
};

namespace {

// This form gives b itself at f = 1, where a + (b - a) * f could miss it by rounding. It also runs
// past the ends: from 10 to 20 with f = 1.1 gives -1 + 22 = 21.
float Mix(float a, float b, float f) {
    return a * (1.0f - f) + b * f;
}
template <class V>
V Mix(const V& a, const V& b, float f) {
    return a * (1.0f - f) + b * f;
}

// Spherical interpolation along the shorter arc; f may leave 0..1 for overshooting curves.
glm::quat ShortSlerp(glm::quat a, glm::quat b, float f) {
    float cosTheta = glm::dot(a, b);
    // q and -q are the same orientation; negating one when the dot product is negative picks the
    // shorter arc.
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // For nearly equal orientations sin(theta) approaches 0 and the division below would lose
    // precision, so a normalised straight blend stands in.
    if (cosTheta > 0.9995f) return glm::normalize(a * (1.0f - f) + b * f);
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float s = std::sin(theta);
    return (a * std::sin((1.0f - f) * theta) + b * std::sin(f * theta)) / s;
}

template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(TweenAccess<T> access, T end) : access_(std::move(access)), end_(end) {}
    void Capture() override { start_ = access_.get(); }
    void Apply(float f) override {
        if constexpr (std::is_same_v<T, glm::quat>) {
            // Orientations stop at the ends: an f beyond 0..1 writes start_ or end_ and does not
            // turn past them.
            access_.set(f >= 1.0f ? end_ : (f <= 0.0f ? start_ : ShortSlerp(start_, end_, f)));
        } else {
            access_.set(Mix(start_, end_, f));
        }
    }
    bool TargetAlive() const override { return !access_.alive || access_.alive(); }

private:
    TweenAccess<T> access_;
    T start_{};
    T end_;
};

// The punch path: keys at equal spacing, 0 -> +P -> -eP -> +eP' -> ... -> 0, the swings after the
// first one scaled by the elasticity and shrinking linearly, each piece shaped as a half sine so
// the motion has no corners.
class PunchDriver final : public TweenDriver {
public:
    PunchDriver(TweenAccess<glm::vec3> access, glm::vec3 punch, int vibrato, float elasticity)
        : access_(std::move(access)) {
        // At least 2, so the division by swings - 1 below cannot be by zero. With vibrato 2 and
        // elasticity 0.5 there are 4 swings and the keys become 0, 1, -0.5, 0.333, -0.167, 0.
        const int swings = 2 * std::max(1, vibrato);
        keys_.push_back(0.0f);
        keys_.push_back(1.0f);
        for (int i = 1; i < swings; ++i) {
            const float fade = 1.0f - static_cast<float>(i - 1) / static_cast<float>(swings - 1);
            keys_.push_back((i % 2 == 1 ? -elasticity : elasticity) * fade);
        }
        keys_.push_back(0.0f);
        punch_ = punch;
    }
    void Capture() override { start_ = access_.get(); }
    void Apply(float f) override {
        // Writes the captured value itself, so the target returns without rounding drift. An
        // overshooting ease is cut off here as well.
        if (f <= 0.0f || f >= 1.0f) {
            access_.set(start_);
            return;
        }
        const float pieces = static_cast<float>(keys_.size() - 1);
        const float x = f * pieces;
        // Rounding can lift x to the number of pieces when f is just below 1; the limit keeps
        // keys_[i + 1] inside the list. With 6 keys and f = 0.5, x is 2.5, so i is 2 and local is
        // 0.5.
        const auto i = std::min(static_cast<size_t>(x), keys_.size() - 2);
        const float local = x - static_cast<float>(i);
        const float shaped = EaseValue(Ease::InOutSine, local);
        access_.set(start_ + punch_ * Mix(keys_[i], keys_[i + 1], shaped));
    }
    bool TargetAlive() const override { return !access_.alive || access_.alive(); }

private:
    TweenAccess<glm::vec3> access_;
    glm::vec3 punch_{};
    glm::vec3 start_{};
    std::vector<float> keys_;
};

}  // namespace

// ---- handle ----

TweenManager* TweenHandle::Manager() const {
    const auto manager = manager_.lock();
    return manager ? *manager : nullptr;
}

TweenRecord* TweenHandle::Get() const {
    TweenManager* m = Manager();
    return m ? m->Lookup(slot_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

TweenHandle& TweenHandle::WithEase(Ease ease) {
    if (auto* r = Get()) r->ease = ease == Ease::Default ? kDefaultEase : ease;
    return *this;
}

TweenHandle& TweenHandle::WithDelay(float seconds) {
    // Ignored once the start value has been captured. A negative delay acts as none, since Advance
    // waits only while it is above 0.
    if (auto* r = Get(); r && !r->started) r->delay = std::isfinite(seconds) ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::WithLoops(int legs, LoopMode mode) {
    if (auto* r = Get()) {
        // Any negative count means endless, and 0 is raised to one leg.
        r->legs = legs < 0 ? kEndlessLoops : std::max(1, legs);
        r->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::InPhase(TweenPhase phase) {
    if (auto* r = Get()) r->phase = phase;
    return *this;
}

TweenHandle& TweenHandle::WithSpeed(float factor) {
    // Negative, infinite and NaN factors become 0, which makes each step 0 so that neither the
    // delay nor the leg time moves.
    if (auto* r = Get()) r->speed = std::isfinite(factor) && factor > 0.0f ? factor : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::WithUnscaledTime(bool unscaled) {
    if (auto* r = Get()) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::WhenDone(std::function<void()> callback) {
    if (auto* r = Get()) {
        // Clears first, so an empty callback removes those already set.
        r->done.clear();
        if (callback) r->done.push_back(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::AlsoWhenDone(std::function<void()> callback) {
    if (auto* r = Get(); r && callback) r->done.push_back(std::move(callback));
    return *this;
}

void TweenHandle::Kill() {
    if (auto* r = Get()) {
        TweenManager* m = Manager();
        r->dead = true;
        m->dirty_ = true;
        // During an update the record must outlive the current step, so Update itself compacts at
        // its end.
        if (!m->updating_) m->Compact();
    }
}

const void* TweenHandle::Target() const {
    auto* r = Get();
    return r ? r->key : nullptr;
}

float TweenHandle::LegTime() const {
    auto* r = Get();
    return r ? r->legTime : 0.0f;
}

int TweenHandle::Leg() const {
    auto* r = Get();
    return r ? r->leg : 0;
}

// ---- manager ----

TweenManager::TweenManager() : self_(std::make_shared<TweenManager*>(this)) {}
// Defined here because the header only declares Slot and TweenRecord, and destroying them needs
// their full types.
TweenManager::~TweenManager() = default;

TweenRecord* TweenManager::Lookup(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    // A dead record awaiting Compact already counts as gone, so handles turn inactive at once.
    if (s.generation != generation || !s.record || s.record->dead) return nullptr;
    return s.record.get();
}

TweenHandle TweenManager::Add(const void* key, std::unique_ptr<TweenDriver> driver,
                              float duration) {
    auto record = std::make_unique<TweenRecord>();
    record->driver = std::move(driver);
    record->key = key;
    // A zero, negative or non-finite duration becomes 0, which Advance treats as a leg that lands
    // at once.
    record->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    record->bornTick = updating_ ? tick_ : 0;
    uint32_t index;
    if (!freeSlots_.empty()) {
        // Compact raised the generation when it freed this slot, so handles to its former tween do
        // not match the new one.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].record = std::move(record);
    order_.push_back(index);
    return TweenHandle(self_, index, slots_[index].generation);
}

TweenHandle TweenManager::To(const void* key, TweenAccess<float> access, float end,
                             float duration) {
    return Add(key, std::make_unique<ValueDriver<float>>(std::move(access), end), duration);
}
TweenHandle TweenManager::To(const void* key, TweenAccess<glm::vec2> access, glm::vec2 end,
                             float duration) {
    return Add(key, std::make_unique<ValueDriver<glm::vec2>>(std::move(access), end), duration);
}
TweenHandle TweenManager::To(const void* key, TweenAccess<glm::vec3> access, glm::vec3 end,
                             float duration) {
    return Add(key, std::make_unique<ValueDriver<glm::vec3>>(std::move(access), end), duration);
}
TweenHandle TweenManager::To(const void* key, TweenAccess<glm::vec4> access, glm::vec4 end,
                             float duration) {
    return Add(key, std::make_unique<ValueDriver<glm::vec4>>(std::move(access), end), duration);
}
TweenHandle TweenManager::To(const void* key, TweenAccess<glm::quat> access, glm::quat end,
                             float duration) {
    return Add(key, std::make_unique<ValueDriver<glm::quat>>(std::move(access), end), duration);
}

TweenHandle TweenManager::Punch(const void* key, TweenAccess<glm::vec3> access, glm::vec3 punch,
                                float duration, int vibrato, float elasticity) {
    auto handle =
        Add(key, std::make_unique<PunchDriver>(std::move(access), punch, vibrato, elasticity),
            duration);
    // The keys are evenly spaced in time; the default quadratic out would rush the early swings
    // and stretch the late ones.
    handle.WithEase(Ease::Linear);
    return handle;
}

TweenHandle TweenManager::Start(const void* key, std::unique_ptr<TweenDriver> driver,
                                float duration) {
    return Add(key, std::move(driver), duration);
}

void TweenManager::Update(TweenPhase phase, float scaledDelta, float unscaledDelta) {
    if (updating_) return;  // an update from inside a callback would run legs twice
    updating_ = true;
    ++tick_;
    const size_t count = order_.size();  // tweens started by callbacks wait for the next update
    for (size_t i = 0; i < count; ++i) {
        // Fetched anew on each pass, because a callback may have added tweens and moved the slot
        // table.
        TweenRecord* r = slots_[order_[i]].record.get();
        if (!r || r->dead || r->phase != phase || r->bornTick == tick_) continue;
        // Tested before the driver reads or writes, and also while the tween is still delayed.
        if (!r->driver->TargetAlive()) {
            r->dead = true;
            dirty_ = true;
            continue;
        }
        const float delta = (r->unscaled ? unscaledDelta : scaledDelta) * r->speed;
        // An unusable step leaves the tween as it was for this update.
        if (delta < 0.0f || !std::isfinite(delta)) continue;
        Advance(*r, delta);
    }
    updating_ = false;
    if (dirty_) Compact();
}

void TweenManager::Advance(TweenRecord& r, float delta) {
    if (!r.started) {
        if (r.delay > 0.0f) {
            // With a delay of 0.1 and a step of 0.25 the delay drops to -0.15, and 0.15 is left
            // for the first leg.
            r.delay -= delta;
            if (r.delay > 0.0f) return;
            delta = -r.delay;  // the rest of the step runs the first leg
            r.delay = 0.0f;
        }
        // Read only after the delay, so the tween starts from whatever value the target has by
        // then.
        r.driver->Capture();
        r.started = true;
    }
    const bool endless = r.legs == kEndlessLoops;
    auto apply = [&r](float u) {
        // Reversing u before easing retraces the forward leg: with OutQuad, an odd leg at u = 0.25
        // evaluates the curve at 0.75 and gives 0.9375.
        const bool backwards = r.loopMode == LoopMode::Yoyo && r.leg % 2 == 1;
        r.driver->Apply(EaseValue(r.ease, backwards ? 1.0f - u : u));
    };
    if (r.duration <= 0.0f) {
        // A leg of no length lands at once; one leg per update keeps endless loops bounded.
        apply(1.0f);
        if (!endless && r.leg + 1 >= r.legs) {
            Complete(r);
        } else {
            r.leg = (r.leg + 1) % (endless ? 2 : r.legs);
        }
        return;
    }
    r.legTime += delta;
    if (r.legTime >= r.duration) {
        // One step may cover several legs. With duration 0.5 and legTime 1.15, two have passed and
        // 0.15 remains; from leg 0 that is leg 2, or completion if there are only 2 legs.
        const double passed = std::floor(static_cast<double>(r.legTime) / r.duration);
        if (!endless && r.leg + passed >= r.legs) {
            // The last leg is set before applying so that its direction counts: a Yoyo tween with
            // 2 legs ends on its start value.
            r.leg = r.legs - 1;
            r.legTime = r.duration;
            apply(1.0f);
            Complete(r);
            return;
        }
        r.legTime -= static_cast<float>(passed * r.duration);
        // Only the parity of the leg matters once the count has no end.
        const auto legs = static_cast<int64_t>(r.leg) + static_cast<int64_t>(passed);
        r.leg = static_cast<int>(endless ? legs % 2 : legs);
    }
    // Rounding in the subtraction above can leave legTime slightly outside the leg.
    apply(std::clamp(r.legTime / r.duration, 0.0f, 1.0f));
}

void TweenManager::Complete(TweenRecord& r) {
    // Marked before the callbacks run, so a handle to this tween already reads as inactive inside
    // them.
    r.dead = true;
    dirty_ = true;
    // The callbacks may start tweens, which can grow the slot table: keep them apart first.
    auto callbacks = std::move(r.done);
    r.done.clear();
    for (auto& callback : callbacks) RunGuarded("tween callback", callback);
}

// Closes the gaps in order_ in place, keeping start order: 4, 7, 2 with 7 dead becomes 4, 2, and
// slot 7 goes to freeSlots_. The write position never passes the read position. Must not run while
// Update walks order_.
void TweenManager::Compact() {
    dirty_ = false;
    size_t kept = 0;
    for (uint32_t index : order_) {
        Slot& s = slots_[index];
        if (s.record && s.record->dead) {
            s.record.reset();
            ++s.generation;
            freeSlots_.push_back(index);
        } else if (s.record) {
            order_[kept++] = index;
        }
    }
    order_.resize(kept);
}

// Matches by pointer equality, so a null key selects the tweens made with a null key. Completion
// callbacks do not run, and tweens already dead are not counted.
int TweenManager::KillTarget(const void* key) {
    int killed = 0;
    for (uint32_t index : order_) {
        TweenRecord* r = slots_[index].record.get();
        if (r && !r->dead && r->key == key) {
            r->dead = true;
            ++killed;
        }
    }
    if (killed > 0) {
        dirty_ = true;
        if (!updating_) Compact();
    }
    return killed;
}

void TweenManager::KillAll() {
    for (uint32_t index : order_) {
        if (auto* r = slots_[index].record.get()) r->dead = true;
    }
    dirty_ = true;
    // Inside an update the marks are enough: the loop skips dead records and compacts when it
    // ends.
    if (!updating_) Compact();
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (uint32_t index : order_) {
        const TweenRecord* r = slots_[index].record.get();
        // Tweens that ended during the current update are still listed in order_, so they are left
        // out here.
        if (r && !r->dead) ++n;
    }
    return n;
}

int TweenManager::ActiveCount(const void* key) const {
    int n = 0;
    for (uint32_t index : order_) {
        const TweenRecord* r = slots_[index].record.get();
        if (r && !r->dead && r->key == key) ++n;
    }
    return n;
}

}  // namespace rf
