#pragma once
// Named analytics events, handed to every registered sink; a sink talks to a service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ringfall {

/// The one place the game reports analytics events through. It knows no service: each event
/// goes to every registered sink once, in the order they were added, each call guarded on its
/// own so a failing sink disturbs neither the caller nor the other sinks.
class AnalyticsCenter {
public:
    /// One named parameter of an event.
    class AnalyticsParameter {
    public:
        /// A parameter with its name and value.
        AnalyticsParameter(std::string name, std::string value)
            : name_(std::move(name)), value_(std::move(value)) {}
        /// The parameter's name.
        const std::string& Name() const { return name_; }
        /// Renames the parameter.
        void SetName(std::string name) { name_ = std::move(name); }
        /// The parameter's value.
        const std::string& Value() const { return value_; }

    private:
        std::string name_;
        std::string value_;
    };

    /// Receives every event reported through the center.
    class IAnalyticsSink {
    public:
        virtual ~IAnalyticsSink() = default;
        /// An event without parameters.
        virtual void LogEvent(const std::string& eventName) = 0;
        /// An event with a list of parameters.
        virtual void LogEvent(const std::string& eventName,
                              const std::vector<AnalyticsParameter>& parameters) = 0;
        /// An event with one text parameter.
        virtual void LogEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& value) = 0;
        /// An event with one floating-point parameter.
        virtual void LogEvent(const std::string& eventName, const std::string& parameterName,
                              double value) = 0;
        /// An event with one 32-bit integer parameter.
        virtual void LogEvent(const std::string& eventName, const std::string& parameterName,
                              std::int32_t value) = 0;
        /// An event with one 64-bit integer parameter.
        virtual void LogEvent(const std::string& eventName, const std::string& parameterName,
                              std::int64_t value) = 0;
    };

    /// The sink that does nothing; the only one registered from the start.
    class NullAnalyticsSink final : public IAnalyticsSink {
    public:
        /// The one shared instance.
        static const std::shared_ptr<NullAnalyticsSink>& Instance();

        void LogEvent(const std::string&) override {}
        void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
        void LogEvent(const std::string&, const std::string&, const std::string&) override {}
        void LogEvent(const std::string&, const std::string&, double) override {}
        void LogEvent(const std::string&, const std::string&, std::int32_t) override {}
        void LogEvent(const std::string&, const std::string&, std::int64_t) override {}
    };

    /// Reports an event without parameters.
    static void LogEvent(const std::string& eventName);
    /// Reports an event with a list of parameters.
    static void LogEvent(const std::string& eventName,
                         const std::vector<AnalyticsParameter>& parameters);
    /// Reports an event with one text parameter.
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         const std::string& value);
    /// Reports an event with one text parameter given as a literal.
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         const char* value) {
        LogEvent(eventName, parameterName, std::string(value));
    }
    /// Reports an event with one floating-point parameter.
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         double value);
    /// Reports an event with one 32-bit integer parameter.
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int32_t value);
    /// Reports an event with one 64-bit integer parameter.
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int64_t value);

    /// Registers a sink (once; a sink already there stays where it is). An empty sink is
    /// refused with a warning. Returns true when the sink is registered afterwards.
    static bool AddSink(std::shared_ptr<IAnalyticsSink> sink);
    /// Unregisters a sink; one never added changes nothing.
    static void RemoveSink(const std::shared_ptr<IAnalyticsSink>& sink);
    /// The registered sinks in the order they were added.
    static std::vector<std::shared_ptr<IAnalyticsSink>> Sinks();
};

}  // namespace ringfall
