/*
 * Installs a zip archive held in memory in stages: open it, judge every entry, extract to a
 * neighbouring staging folder, reverse the bytes of the pictures, and move the results into place.
 * InstallSaleArchive runs these stages in that order, and the target folder is not touched until
 * the moves begin. Once the staging folder is in use, failures go through the abandon lambda,
 * which removes it and reports the reason along with the entries skipped so far.
 */
#include "economy/SaleArchive.h"

#include "platform/libraries/ZipFunctions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace tessivo {

namespace fs = std::filesystem;

namespace {

// Lets unique_ptr close the archive on every return path. Discarding closes it without writing
// changes back. The function table is held by reference and must outlive the archive.
struct Closer {
    const ZipFunctions& zip;
    void operator()(zip_t* z) const { zip.discard(z); }
};

bool WriteWhole(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a late write error, such as a full disk, into the result; the
    // destructor would drop it. A file that did not open also ends up false, as the stream is
    // already in a failed state.
    return static_cast<bool>(out.flush());
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A link, device, pipe or socket, as a Unix archiver records the mode.
bool IsSpecial(const ZipFunctions& zip, zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip.file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX)
        return false;
    // Unix archivers keep the file mode in the upper 16 bits. A symbolic link with mode 0120777
    // leaves S_IFLNK after the mask and counts as special; a type of 0 means none was recorded,
    // and the entry is treated as an ordinary file.
    const unsigned type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

SaleArchiveResult Failed(std::string why, std::vector<std::string> skipped = {})
{
    SaleArchiveResult result;
    result.error = std::move(why);
    result.skipped = std::move(skipped);
    return result;
}

} // namespace

bool IsSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    std::size_t from = 0;
    // The bound includes the size so that the part after a final slash is examined too. "a/"
    // passes because its empty part is the last one, "a//b" fails on the empty part in the middle,
    // and "a/../b" fails on its second part. A name such as "..a" passes, since only whole parts
    // are compared.
    while (from <= name.size()) {
        const std::size_t slash = std::min(name.find('/', from), name.size());
        const std::string_view part = name.substr(from, slash - from);
        if (part == ".." || part == "." || (part.empty() && slash != name.size()))
            return false;
        from = slash + 1;
    }
    return true;
}

SaleArchiveResult InstallSaleArchive(std::string_view bytes, const std::string& assetDir, const SaleArchiveLimits& limits)
{
    // An empty assetDir would also make the staging folder a bare ".partial" in the working
    // directory.
    if (assetDir.empty() || bytes.empty())
        return Failed("nothing to extract");
    std::string missing;
    const ZipFunctions* reader = Zip(&missing);
    if (!reader)
        return Failed("no archive reader: " + missing);
    const ZipFunctions& zip = *reader;
    zip_error_t error;
    zip.error_init(&error);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so bytes must stay
    // alive until the archive is closed, which happens before this function returns.
    zip_source_t* source = zip.source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        return Failed("the archive cannot be read");
    std::unique_ptr<zip_t, Closer> archive(zip.open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error), Closer { zip });
    if (!archive) {
        // An archive that opens takes over the source; when opening fails the source still belongs
        // to this function.
        zip.source_free(source);
        // The message is copied before error_fini, because its text belongs to the error object.
        std::string why = std::string("the archive does not open: ") + zip.error_strerror(&error);
        zip.error_fini(&error);
        return Failed(why);
    }
    zip.error_fini(&error);

    const zip_int64_t count = zip.get_num_entries(archive.get(), 0);
    // The negative case is tested first, as the cast would otherwise turn it into a huge number.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
        return Failed("the archive has " + std::to_string(count) + " entries, more than " + std::to_string(limits.maxEntries));

    // Every entry is judged before anything is written.
    struct Entry {
        zip_uint64_t index;
        std::string name;
    };
    std::vector<Entry> files;
    std::vector<std::string> skipped;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip.stat_init(&stat);
        if (zip.stat_index(archive.get(), i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return Failed("entry " + std::to_string(i) + " cannot be read", skipped);
        const std::string name = stat.name;
        if (name.empty() || name.back() == '/')
            continue; // a folder; its files make it
        if (!IsSafeEntryName(name)) {
            skipped.push_back(name + ": outside the folder");
            continue;
        }
        if (IsSpecial(zip, archive.get(), i)) {
            skipped.push_back(name + ": a link or device");
            continue;
        }
        // Adds up the sizes the archive declares, an undeclared one counting as 0. Under the
        // default limit of 32 MiB, two entries of 20 MiB are refused at the second one, before
        // anything is extracted.
        total += (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        if (total > limits.maxTotalBytes)
            return Failed("the archive holds more than " + std::to_string(limits.maxTotalBytes) + " bytes", skipped);
        files.push_back({ i, name });
    }
    if (files.empty())
        return Failed("no entry of the archive can be installed", skipped);

    const fs::path target(assetDir);
    // For "x/Sale" this is "x/Sale.partial". Being a sibling, it normally shares the target's file
    // system, which the renames at the end rely on.
    const fs::path staging = target.parent_path() / (target.filename().string() + ".partial");
    std::error_code ec;
    // Leftovers of an interrupted run must go first, or they would be moved into place along with
    // the new files.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    auto abandon = [&](std::string why) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return Failed(std::move(why), skipped);
    };
    if (ec)
        return abandon("cannot make " + staging.string());

    std::uint64_t written = 0;
    for (const Entry& entry : files) {
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip.fopen_index(archive.get(), entry.index, 0), zip.fclose);
        if (!in)
            return abandon(entry.name + " cannot be opened");
        std::string content;
        char buffer[65536];
        for (;;) {
            const zip_int64_t got = zip.fread(in.get(), buffer, sizeof buffer);
            if (got < 0)
                return abandon(entry.name + " cannot be read");
            if (got == 0)
                break;
            // Counts the bytes really unpacked, across all entries together. The test comes before
            // the append, so the content held in memory stays within the limit.
            written += static_cast<std::uint64_t>(got);
            if (written > limits.maxTotalBytes) // the sizes the archive declared were not the truth
                return abandon("the archive holds more than " + std::to_string(limits.maxTotalBytes) + " bytes");
            content.append(buffer, static_cast<std::size_t>(got));
        }
        const fs::path out = staging / entry.name;
        fs::create_directories(out.parent_path(), ec);
        if (ec || !WriteWhole(out, content))
            return abandon("cannot write " + out.string());
    }

    // Pictures are kept with their bytes reversed; only those just extracted are turned.
    for (const auto& folder : fs::directory_iterator(staging))
        if (folder.is_directory())
            for (const auto& file : fs::directory_iterator(folder.path()))
                if (file.is_regular_file() && file.path().string().find("ThemeSound") == std::string::npos) {
                    // Reached only for files exactly one folder deep: "A/b.png" is turned, while
                    // "b.png" and "A/c/b.png" are not. The extension is not looked at. Reversing
                    // twice restores the input, so this must run once per extraction.
                    std::string content = ReadWhole(file.path());
                    std::reverse(content.begin(), content.end());
                    if (!WriteWhole(file.path(), content))
                        return abandon("cannot write " + file.path().string());
                }

    // Into place, one top-level entry at a time, each replacing its namesake whole.
    fs::create_directories(target, ec);
    SaleArchiveResult result;
    result.skipped = skipped;
    for (const auto& item : fs::directory_iterator(staging)) {
        const fs::path destination = target / item.path().filename();
        const fs::path old = target / (item.path().filename().string() + ".old");
        // A stale ".old" folder with files in it would make the rename below fail.
        fs::remove_all(old, ec);
        if (fs::exists(destination))
            fs::rename(destination, old, ec);
        // A folder that is not empty cannot be renamed over, which is why the present one was set
        // aside first. It is deleted only after this move has succeeded.
        fs::rename(item.path(), destination, ec);
        if (ec) {
            std::error_code ignored;
            if (fs::exists(old))
                fs::rename(old, destination, ignored); // the earlier sale's folder back as it was
            return abandon("cannot move " + destination.string() + " into place");
        }
        fs::remove_all(old, ec);
        result.folders.push_back(item.path().filename().string());
    }
    // The install already counts as done, so a failure to remove the emptied staging folder is
    // ignored.
    fs::remove_all(staging, ec);
    result.installed = true;
    return result;
}

} // namespace tessivo
