// CreateShellLink for hosts without the Windows shell: the link path is
// mapped onto this machine as wine maps its drives, and the .lnk file is
// written byte for byte in the shell's own link format, so that wine and
// Windows tools read it as one the shell had saved.

#include "shell_link.h"

#include "drive_map.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// Results, as the shell reports them
// ---------------------------------------------------------------------------

// The rest are in shell_link.h.
constexpr HRESULT kFailure = static_cast<HRESULT>(0x80004005u);  // E_FAIL

HRESULT ResultFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kAccessDenied;
    case ENOSPC:
        return kDiskFull;
    default:
        return kFailure;
    }
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

// Strict: overlong forms, surrogates and truncated sequences are refused,
// so that what is stored is exactly what the caller meant.
bool Utf8ToUtf16(const std::string& text, std::u16string& utf16)
{
    utf16.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        // The lead byte gives the length, its payload bits, and the smallest
        // code that needs that length (anything less is an overlong form).
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        char32_t code = lead;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            smallest = 0x10000;
        } else if (lead >= 0x80) {
            return false;
        }
        if (text.size() - at < length)
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            code -= 0x10000;
            utf16 += static_cast<char16_t>(0xD800 + (code >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            utf16 += static_cast<char16_t>(code);
        }
        at += length;
    }
    return true;
}

// The ANSI field is read by programs that ignore the Unicode one (wine
// among them), so it is written in Windows-1252, the ANSI code page of
// western Windows and of wine's default prefix. Characters outside it
// become '?', as the shell's own conversion does.
std::string AnsiForm(const std::u16string& utf16)
{
    // Windows-1252 bytes 0x80..0x9F; 0 where the byte is unassigned.
    static const char16_t kHighControls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string ansi;
    for (const char16_t unit : utf16) {
        char byte = '?';
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            byte = static_cast<char>(unit);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHighControls[i] != 0 && kHighControls[i] == unit)
                    byte = static_cast<char>(0x80 + i);
        }
        // A surrogate pair is one character: one '?' for both halves.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            continue;
        ansi += byte;
    }
    return ansi;
}

// ---------------------------------------------------------------------------
// The shortcut's content
// ---------------------------------------------------------------------------

struct Shortcut {
    std::string targetAnsi;
    std::u16string target;
    std::u16string arguments;
    std::u16string description;
    std::u16string workingDirectory;
    std::u16string iconPath;
    std::uint32_t showCommand;
    std::uint32_t iconIndex;
};

// Little-endian, as every number in a link file is.
class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }

    void U16(std::uint16_t value)
    {
        U8(static_cast<std::uint8_t>(value & 0xFF));
        U8(static_cast<std::uint8_t>(value >> 8));
    }

    void U32(std::uint32_t value)
    {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }

    void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    void Bytes(const std::vector<std::uint8_t>& bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    void AnsiZ(const std::string& text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        U8(0);
    }

    void Utf16(const std::u16string& text)
    {
        for (const char16_t unit : text)
            U16(unit);
    }

    void Utf16Z(const std::u16string& text)
    {
        Utf16(text);
        U16(0);
    }

    // A 32-bit field whose value (an offset or a size) is known only later.
    std::size_t ReserveU32()
    {
        const std::size_t at = bytes_.size();
        Zeros(4);
        return at;
    }

    // Fills a reserved field with the current size, i.e. the offset of
    // whatever is written next.
    void FillWithSize(std::size_t at)
    {
        const std::uint32_t value = static_cast<std::uint32_t>(bytes_.size());
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    const std::vector<std::uint8_t>& Data() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// LinkFlags
constexpr std::uint32_t kHasLinkInfo = 0x00000002;
constexpr std::uint32_t kHasName = 0x00000004;
constexpr std::uint32_t kHasWorkingDir = 0x00000010;
constexpr std::uint32_t kHasArguments = 0x00000020;
constexpr std::uint32_t kHasIconLocation = 0x00000040;
constexpr std::uint32_t kIsUnicode = 0x00000080;

constexpr std::uint32_t kFileAttributeNormal = 0x00000080;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x00000001;
constexpr std::uint32_t kDriveFixed = 3;

// Strings in StringData are counted in 16-bit units.
constexpr std::size_t kLongestString = 0xFFFF;

std::uint32_t LinkFlags(const Shortcut& shortcut)
{
    // The shell always stores the arguments, even when there are none.
    std::uint32_t flags = kHasLinkInfo | kIsUnicode | kHasArguments;
    if (!shortcut.description.empty())
        flags |= kHasName;
    if (!shortcut.workingDirectory.empty())
        flags |= kHasWorkingDir;
    if (!shortcut.iconPath.empty())
        flags |= kHasIconLocation;
    return flags;
}

void WriteHeader(ByteWriter& out, const Shortcut& shortcut)
{
    // CLSID_ShellLink, 00021401-0000-0000-C000-000000000046, in its byte order.
    static const std::vector<std::uint8_t> linkClsid = {
        0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
        0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

    out.U32(0x4C);  // HeaderSize
    out.Bytes(linkClsid);
    out.U32(LinkFlags(shortcut));
    out.U32(kFileAttributeNormal);
    out.Zeros(3 * 8);  // creation, access and write times: unknown
    out.U32(0);        // FileSize
    out.U32(shortcut.iconIndex);
    out.U32(shortcut.showCommand);
    out.U16(0);        // HotKey
    out.Zeros(2 + 4 + 4);  // Reserved1..3
}

void WriteVolumeId(ByteWriter& out)
{
    out.U32(0x11);  // VolumeIDSize: four fields and the empty label
    out.U32(kDriveFixed);
    out.U32(0);     // DriveSerialNumber
    out.U32(0x10);  // VolumeLabelOffset
    out.U8(0);      // VolumeLabel
}

void WriteLinkInfo(ByteWriter& out, const Shortcut& shortcut)
{
    // The longer header, with the Unicode fields, only where ANSI loses
    // characters.
    const bool withUnicode =
        std::any_of(shortcut.target.begin(), shortcut.target.end(),
                    [](char16_t unit) { return unit >= 0x80; });

    // Offsets count from the start of LinkInfo, so it is built on its own.
    ByteWriter info;
    const std::size_t linkInfoSize = info.ReserveU32();
    info.U32(withUnicode ? 0x24 : 0x1C);  // LinkInfoHeaderSize
    info.U32(kVolumeIdAndLocalBasePath);
    const std::size_t volumeIdOffset = info.ReserveU32();
    const std::size_t localBasePathOffset = info.ReserveU32();
    info.U32(0);  // CommonNetworkRelativeLinkOffset: not on a network share
    const std::size_t commonPathSuffixOffset = info.ReserveU32();
    std::size_t localBasePathUnicodeOffset = 0;
    std::size_t commonPathSuffixUnicodeOffset = 0;
    if (withUnicode) {
        localBasePathUnicodeOffset = info.ReserveU32();
        commonPathSuffixUnicodeOffset = info.ReserveU32();
    }

    info.FillWithSize(volumeIdOffset);
    WriteVolumeId(info);
    info.FillWithSize(localBasePathOffset);
    info.AnsiZ(shortcut.targetAnsi);
    info.FillWithSize(commonPathSuffixOffset);
    info.AnsiZ("");
    if (withUnicode) {
        info.FillWithSize(localBasePathUnicodeOffset);
        info.Utf16Z(shortcut.target);
        info.FillWithSize(commonPathSuffixUnicodeOffset);
        info.Utf16Z(u"");
    }
    info.FillWithSize(linkInfoSize);
    out.Bytes(info.Data());
}

void WriteCountedString(ByteWriter& out, const std::u16string& text)
{
    out.U16(static_cast<std::uint16_t>(text.size()));
    out.Utf16(text);
}

// In the order the flags list them; absent strings take no room at all.
void WriteStringData(ByteWriter& out, const Shortcut& shortcut)
{
    if (!shortcut.description.empty())
        WriteCountedString(out, shortcut.description);
    if (!shortcut.workingDirectory.empty())
        WriteCountedString(out, shortcut.workingDirectory);
    WriteCountedString(out, shortcut.arguments);
    if (!shortcut.iconPath.empty())
        WriteCountedString(out, shortcut.iconPath);
}

std::vector<std::uint8_t> LinkFileBytes(const Shortcut& shortcut)
{
    ByteWriter out;
    WriteHeader(out, shortcut);
    WriteLinkInfo(out, shortcut);
    WriteStringData(out, shortcut);
    out.U32(0);  // TerminalBlock
    return out.Data();
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

// Beside the link, so that the final rename stays on one file system. Made
// with open() rather than mkstemp() so that the umask sets the mode, as for
// any other new file.
int CreateTemporaryFile(const std::string& folder, std::string& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        name = folder + "/.shortcut-" + suffix + ".tmp";
        const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

int WriteAll(int file, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR)
            return errno;
        if (count > 0)
            written += static_cast<std::size_t>(count);
    }
    return 0;
}

// Writes a temporary file and renames it over the link, so that a failed
// write never leaves a shortened shortcut or spoils an existing one.
HRESULT SaveReplacing(const std::string& hostPath, const std::vector<std::uint8_t>& bytes)
{
    std::string temporary;
    const int file = CreateTemporaryFile(hostPath.substr(0, hostPath.rfind('/')), temporary);
    if (file < 0)
        return ResultFromErrno(errno);

    int error = WriteAll(file, bytes);
    // Some file systems report a full disk only when the data is flushed.
    if (fsync(file) != 0 && error == 0)
        error = errno;
    if (close(file) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), hostPath.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return ResultFromErrno(error);
    }
    return kLinkSaved;
}

// The link path must end in a file name; "c:\Links\" or "c:\a\.." name a
// folder, where no file may be created.
bool EndsInFileName(const std::string& windowsPath)
{
    const std::string::size_type last = windowsPath.find_last_of(":\\/");
    const std::string name = windowsPath.substr(last == std::string::npos ? 0 : last + 1);
    return !name.empty() && name != "." && name != "..";
}

} // namespace

HRESULT CreateShellLink(const char* targetPath, const char* arguments,
                        const char* linkPath, const char* description,
                        int showCommand, const char* workingDirectory,
                        const char* iconPath, int iconIndex)
{
    if (!targetPath || !*targetPath || !arguments || !linkPath || !*linkPath ||
        !description || showCommand < 0 || !workingDirectory || !iconPath ||
        iconIndex < 0)
        return kInvalidArgument;

    Shortcut shortcut;
    std::u16string link;
    if (!Utf8ToUtf16(targetPath, shortcut.target) ||
        !Utf8ToUtf16(arguments, shortcut.arguments) ||
        !Utf8ToUtf16(linkPath, link) ||
        !Utf8ToUtf16(description, shortcut.description) ||
        !Utf8ToUtf16(workingDirectory, shortcut.workingDirectory) ||
        !Utf8ToUtf16(iconPath, shortcut.iconPath))
        return kInvalidArgument;
    for (const std::u16string* text : {&shortcut.arguments, &shortcut.description,
                                       &shortcut.workingDirectory, &shortcut.iconPath})
        if (text->size() > kLongestString)
            return kInvalidArgument;
    // MAX_PATH, counting the terminating null the shell's buffer holds.
    if (link.size() + 1 > 260)
        return kNameTooLong;

    shortcut.targetAnsi = AnsiForm(shortcut.target);
    shortcut.showCommand = static_cast<std::uint32_t>(showCommand == 0 ? kShowNormal : showCommand);
    shortcut.iconIndex = shortcut.iconPath.empty() ? 0
                                                   : static_cast<std::uint32_t>(iconIndex);

    const std::string hostPath = MapWindowsPathToHost(linkPath, CurrentDriveEnvironment());
    if (hostPath.empty() || !EndsInFileName(linkPath))
        return kPathNotFound;
    return SaveReplacing(hostPath, LinkFileBytes(shortcut));
}
