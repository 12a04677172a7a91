#pragma once
// Facts about the device: the system language, a device id of the game's own, the screen's
// density and size, the operating system and the model.

#include <optional>
#include <string>
#include <string_view>

namespace rf {

/// The system languages the game tells apart (the values scenes and tables store).
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

/// The name of a language as tables write it ("English", "ChineseSimplified"); "Unknown" for a
/// value outside the set.
std::string_view LanguageName(SystemLanguage language);
/// The language of a name written as LanguageName gives it (exact letter case), if any.
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
/// The language of a POSIX locale or language tag ("fi_FI.UTF-8", "zh_TW", "pt-BR", "nb");
/// Unknown for "C", "POSIX", an empty text or an unknown language.
SystemLanguage LanguageFromLocale(std::string_view locale);
/// The language a setting names: a language name in any letter case, or a locale.
SystemLanguage LanguageFromSetting(std::string_view setting);
/// The language of the environment: the first set of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage LanguageFromEnvironment();

/// The screen diagonal in inches for a size in pixels and a density; 0 when the density is
/// unknown (0 or less).
float ScreenDiagonalInches(int widthPixels, int heightPixels, float dpi);

/// True for a UUID text in the 8-4-4-4-12 hexadecimal form.
bool IsUuid(std::string_view text);
/// A new random (version 4) UUID in lower case.
std::string NewRandomUuid();

/// Where the device id is kept between runs (the preferences store in the game).
class DeviceIdStore {
public:
    virtual ~DeviceIdStore() = default;
    /// The stored id; empty when none is stored.
    virtual std::string Load() = 0;
    /// Stores the id.
    virtual void Save(const std::string& id) = 0;
};

/// The preferences key the device id is stored under.
inline constexpr std::string_view kDeviceIdKey = "DeviceId";

/// A device id store in memory, for tests and for runs that keep nothing.
class MemoryDeviceIdStore : public DeviceIdStore {
public:
    /// The id stored (empty for none).
    std::string stored;
    /// How many times an id was saved.
    int saves = 0;

    std::string Load() override { return stored; }
    void Save(const std::string& id) override {
        stored = id;
        ++saves;
    }
};

/// The device id store of the game: the preferences store, under kDeviceIdKey (saved at once,
/// so an id handed out survives a crash).
class PrefsDeviceIdStore : public DeviceIdStore {
public:
    std::string Load() override;
    void Save(const std::string& id) override;
};

/// The game's device id: a random UUID made on first use and kept in the store, never taken
/// from the hardware. A stored value that is no UUID is replaced.
class DeviceIdentity {
public:
    /// store: where the id is kept; it must outlive the identity.
    explicit DeviceIdentity(DeviceIdStore& store) : store_(store) {}
    /// The id, made and stored on the first call when the store holds none.
    const std::string& Id();

private:
    DeviceIdStore& store_;
    std::string id_;
};

/// The device facts service.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// The system language (or the one a setting chose).
    virtual SystemLanguage Language() const = 0;
    /// The game's own device id (see DeviceIdentity).
    virtual std::string DeviceId() = 0;
    /// Screen density in dots per inch; 0 when it cannot be told.
    virtual float ScreenDpi() const = 0;
    /// Screen diagonal in inches; 0 when it cannot be told.
    virtual float ScreenDiagonal() const = 0;
    /// The operating system, e.g. "Linux 6.1.0 x86_64".
    virtual std::string OperatingSystem() const = 0;
    /// The device model, or "Desktop" when it cannot be told.
    virtual std::string Model() const = 0;
    /// The running app's identifier (its package name on Android), as store links use it.
    virtual std::string AppIdentifier() const = 0;
};

/// Desktop device facts: the language from the setting or the environment, the first display
/// through SDL when video is up, the system from uname.
class DesktopDevice : public DeviceInfo {
public:
    /// languageSetting: a language name or locale chosen by the player; empty for the system's.
    /// appIdentifier: empty for the game's own (GameIdentity::appIdentifier).
    DesktopDevice(DeviceIdStore& idStore, std::string_view languageSetting = {},
                  std::string_view appIdentifier = {});

    SystemLanguage Language() const override { return language_; }
    std::string DeviceId() override { return identity_.Id(); }
    float ScreenDpi() const override;
    float ScreenDiagonal() const override;
    std::string OperatingSystem() const override;
    std::string Model() const override;
    std::string AppIdentifier() const override { return appIdentifier_; }

private:
    SystemLanguage language_;
    std::string appIdentifier_;
    DeviceIdentity identity_;
};

/// Device facts set by a test; the id follows the same first-use rule over a memory store.
class FakeDevice : public DeviceInfo {
public:
    // The facts answered, set by the test.
    SystemLanguage language = SystemLanguage::English;
    float dpi = 0;
    float diagonal = 0;
    std::string os = "TestOS 1.0";
    std::string model = "TestDevice";
    std::string appIdentifier = "com.example.app";
    /// Where the fake's id is kept; a test may preset or read it.
    MemoryDeviceIdStore idStore;

    SystemLanguage Language() const override { return language; }
    std::string DeviceId() override { return identity_.Id(); }
    float ScreenDpi() const override { return dpi; }
    float ScreenDiagonal() const override { return diagonal; }
    std::string OperatingSystem() const override { return os; }
    std::string Model() const override { return model; }
    std::string AppIdentifier() const override { return appIdentifier; }

private:
    DeviceIdentity identity_{idStore};
};

}  // namespace rf
