#include "engine/net/TextDecoding.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace rf {
namespace {

// windows-1252 in 0x80..0x9F; the five unassigned bytes keep their C1 control code points.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Checked UTF-8, with a leading byte-order mark dropped.
std::string FromUtf8(std::span<const std::uint8_t> bytes) {
    std::string_view text = AsText(bytes);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return RepairUtf8(text);
}

std::string FromSingleByte(std::span<const std::uint8_t> bytes, bool windows1252) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (std::uint8_t b : bytes) {
        char32_t c = b;
        if (windows1252 && b >= 0x80 && b <= 0x9F) c = kWindows1252High[b - 0x80];
        AppendUtf8(out, c);
    }
    return out;
}

bool FromIconv(std::span<const std::uint8_t> bytes, const std::string& charset, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    size_t inLeft = bytes.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte that does not decode, or a sequence cut off at the end: replace, go on.
            AppendUtf8(out, kReplacementCharacter);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Let a stateful decoder finish its output.
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    iconv_close(cd);
    return true;
}

// The usual labels of the web's encoding table, each with the encoding it names (the iconv
// name). The latin-1 labels keep their own decoder below, so 0x80..0x9F stay controls.
struct Label {
    std::string_view label;
    std::string_view encoding;
};
constexpr Label kLabels[] = {
    {"unicode-1-1-utf-8", "utf-8"},
    {"unicode11utf8", "utf-8"},
    {"unicode20utf8", "utf-8"},
    {"utf-8", "utf-8"},
    {"utf8", "utf-8"},
    {"x-unicode20utf8", "utf-8"},
    {"ansi_x3.4-1968", "iso-8859-1"},
    {"ascii", "iso-8859-1"},
    {"cp819", "iso-8859-1"},
    {"csisolatin1", "iso-8859-1"},
    {"ibm819", "iso-8859-1"},
    {"iso-8859-1", "iso-8859-1"},
    {"iso-ir-100", "iso-8859-1"},
    {"iso8859-1", "iso-8859-1"},
    {"iso88591", "iso-8859-1"},
    {"iso_8859-1", "iso-8859-1"},
    {"iso_8859-1:1987", "iso-8859-1"},
    {"l1", "iso-8859-1"},
    {"latin1", "iso-8859-1"},
    {"us-ascii", "iso-8859-1"},
    {"cp1252", "windows-1252"},
    {"windows-1252", "windows-1252"},
    {"x-cp1252", "windows-1252"},
    {"csunicode", "UTF-16LE"},
    {"iso-10646-ucs-2", "UTF-16LE"},
    {"ucs-2", "UTF-16LE"},
    {"unicode", "UTF-16LE"},
    {"unicodefeff", "UTF-16LE"},
    {"utf-16", "UTF-16LE"},
    {"utf-16le", "UTF-16LE"},
    {"utf-16-le", "UTF-16LE"},
    {"unicodefffe", "UTF-16BE"},
    {"utf-16be", "UTF-16BE"},
    {"utf-16-be", "UTF-16BE"},
    {"csisolatin2", "ISO-8859-2"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso88592", "ISO-8859-2"},
    {"iso_8859-2", "ISO-8859-2"},
    {"l2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"cyrillic", "ISO-8859-5"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"},
    {"greek", "ISO-8859-7"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso_8859-7", "ISO-8859-7"},
    {"csisolatin9", "ISO-8859-15"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"},
    {"iso_8859-15", "ISO-8859-15"},
    {"l9", "ISO-8859-15"},
    {"cp1250", "WINDOWS-1250"},
    {"windows-1250", "WINDOWS-1250"},
    {"x-cp1250", "WINDOWS-1250"},
    {"cp1251", "WINDOWS-1251"},
    {"windows-1251", "WINDOWS-1251"},
    {"x-cp1251", "WINDOWS-1251"},
    {"cskoi8r", "KOI8-R"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8_r", "KOI8-R"},
    {"koi8-u", "KOI8-U"},
    {"koi8-ru", "KOI8-U"},
    {"chinese", "GBK"},
    {"csgb2312", "GBK"},
    {"gb2312", "GBK"},
    {"gbk", "GBK"},
    {"x-gbk", "GBK"},
    {"gb18030", "GB18030"},
    {"big5", "BIG5-HKSCS"},
    {"big5-hkscs", "BIG5-HKSCS"},
    {"cn-big5", "BIG5-HKSCS"},
    {"csbig5", "BIG5-HKSCS"},
    {"x-x-big5", "BIG5-HKSCS"},
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"euc-jp", "EUC-JP"},
    {"x-euc-jp", "EUC-JP"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"csshiftjis", "SHIFT_JIS"},
    {"ms932", "SHIFT_JIS"},
    {"ms_kanji", "SHIFT_JIS"},
    {"shift-jis", "SHIFT_JIS"},
    {"shift_jis", "SHIFT_JIS"},
    {"sjis", "SHIFT_JIS"},
    {"windows-31j", "SHIFT_JIS"},
    {"x-sjis", "SHIFT_JIS"},
    {"cseuckr", "EUC-KR"},
    {"euc-kr", "EUC-KR"},
    {"korean", "EUC-KR"},
    {"ks_c_5601-1987", "EUC-KR"},
    {"windows-949", "EUC-KR"},
};

std::string_view EncodingOfLabel(std::string_view label) {
    for (const Label& l : kLabels)
        if (l.label == label) return l.encoding;
    return {};
}

// An unknown label is logged once (a few distinct ones at most: a server picks the labels).
void ReportUnknownLabel(const std::string& label) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    std::lock_guard lock(mutex);
    if (seen.size() >= 16 || !seen.insert(label).second) return;
    Log::Warning("Web text in the unknown charset '{0}' is read as UTF-8", label);
}

// A NUL never reaches the text: it ends C strings and splits lines that parsers trust.
std::string WithoutNul(std::string text) {
    if (text.find('\0') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\0')
            AppendUtf8(out, kReplacementCharacter);
        else
            out += c;
    }
    return out;
}

std::string Decode(std::span<const std::uint8_t> bytes, std::string_view charset) {
    std::string label = AsciiLowered(charset);
    // Leading and trailing white space is no part of a label.
    label.erase(0, label.find_first_not_of(" \t\r\n\f"));
    label.erase(label.find_last_not_of(" \t\r\n\f") + 1);
    std::string_view encoding = label.empty() ? "utf-8" : EncodingOfLabel(label);
    // A byte-order mark names the encoding whatever the label says.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        encoding = "utf-8";
    } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        encoding = "UTF-16LE";
        bytes = bytes.subspan(2);
    } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        encoding = "UTF-16BE";
        bytes = bytes.subspan(2);
    }
    if (encoding.empty()) {
        ReportUnknownLabel(label);
        return FromUtf8(bytes);
    }
    if (encoding == "utf-8") return FromUtf8(bytes);
    if (encoding == "iso-8859-1") return FromSingleByte(bytes, false);
    if (encoding == "windows-1252") return FromSingleByte(bytes, true);
    std::string out;
    if (FromIconv(bytes, std::string(encoding), out)) return out;
    ReportUnknownLabel(label);
    return FromUtf8(bytes);
}

}  // namespace

std::string CharsetOfContentType(std::string_view contentType) {
    std::string lower = AsciiLowered(contentType);
    size_t at = 0;
    while ((at = lower.find(';', at)) != std::string::npos) {
        ++at;
        size_t start = lower.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        if (lower.compare(start, 8, "charset=") != 0) continue;
        std::string value = lower.substr(start + 8);
        value = value.substr(0, value.find(';'));
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string DecodeToUtf8(std::span<const std::uint8_t> bytes, std::string_view charset) {
    return WithoutNul(Decode(bytes, charset));
}

}  // namespace rf
