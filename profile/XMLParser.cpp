/*
 * Reads and writes XML documents in the private data folder, optionally enciphered, and reads them
 * from the app's bundled resources. Loading runs from a name check through reading and optional
 * deciphering to a parse on the task pool; saving turns the document into text and writes it,
 * enciphered if asked. Folders are stored under the enciphered form of their name, so each method
 * that takes a plain directory name must convert it the same way to reach the same place. Failures
 * come back as null or false.
 */
#include "profile/XMLParser.h"

#include "core/AppServices.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/TaskPool.h"
#include "profile/DataEncryptor.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace tessivo {

namespace {

XMLParser::Document Parse(const std::string& text, unsigned options)
{
    // Held by shared pointer because a pugi document cannot be copied. load_buffer makes its own
    // copy of the text, so the document stays valid after the text is gone.
    auto doc = std::make_shared<pugi::xml_document>();
    // The second test matters when the options allow fragments: pugi may then accept text without
    // a root element, which callers would have to guard against.
    if (!doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8) || !doc->document_element())
        return nullptr;
    return doc;
}

// File names may come from downloads or requests; none may climb out of the
// private data folder. Paths are joined as text, so a ".." part is the only way out.
bool StaysInside(std::string_view relative)
{
    std::size_t start = 0;
    while (start <= relative.size()) {
        // Without a further slash, find gives npos, which is cut to the length so that the last
        // part is checked too. "a/../b" is refused for its middle part, while "a..b" passes, since
        // only a part that is exactly ".." counts.
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.substr(start, end - start) == "..") {
            Log::Error("file name \"", relative, "\" leaves the private data folder; refused");
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool IsDirectory(const std::string& path)
{
    // The error-code form gives false for a missing or unreadable path, where the other overload
    // could throw.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// A file that should be enciphered is not written at all when the cipher fails.
bool WriteMaybeEnciphered(const std::string& path, const std::string& text, bool doEncrypt)
{
    if (!doEncrypt)
        return Files::WriteAtomically(path, text);
    const auto cipher = DataEncryptor::Encrypt(text);
    return cipher && Files::WriteAtomically(path, *cipher);
}

} // namespace

std::string XMLParser::PersistantPath() { return Locator::Get<AppServices>().PersistentDataPath(); }

std::string XMLParser::DocumentText(const pugi::xml_document& document)
{
    std::ostringstream out;
    // UTF-8 is fixed here because Parse reads its input as UTF-8 whatever the document says. No
    // XML declaration is added to the output.
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

XMLParser::Document XMLParser::ParseXML(const std::string& fileName, FileLocation location, bool isEncrypted,
                                        const std::string& directoryName)
{
    std::string text;
    std::string where;
    if (location == FileLocation::PersistantResource) {
        if (!StaysInside(fileName))
            return nullptr;
        // The text "None" stands for no folder, so a folder with that name cannot be reached
        // through this method.
        if (directoryName == "None") {
            if (!FileExists(fileName, location))
                return nullptr;
            where = PersistantPath() + "/" + fileName;
        } else {
            // True makes the check encipher the folder name, matching the path built below. The
            // two must agree, or the check would look in a different folder from the read.
            if (!FileExistsInDirectory(fileName, directoryName, true))
                return nullptr;
            where = PersistantPath() + "/" + DataEncryptor::GetEncryptedString(directoryName) + "/" + fileName;
        }
        auto bytes = Files::Read(where);
        // The existence check does not settle this: the file can vanish or be unreadable by now.
        if (!bytes) {
            Log::Warning("cannot read ", where);
            return nullptr;
        }
        text = std::move(*bytes);
        if (isEncrypted) {
            auto plain = DataEncryptor::Decrypt(text);
            if (!plain) {
                Log::Warning(where, " does not decipher; not read");
                return nullptr;
            }
            text = std::move(*plain);
        }
    } else if (location == FileLocation::ApplicationResource) {
        where = fileName;
        // Resources are used as they come: isEncrypted and directoryName have no effect on this
        // branch.
        auto resource = Locator::Get<Resources>().LoadText(fileName);
        if (!resource) {
            Log::Warning("resource ", fileName, " is missing");
            return nullptr;
        }
        text = *resource;
    } else {
        return nullptr;
    }
    // The parse runs on the task pool, but get() makes this call wait for it. Use LoadAsync or
    // ParseAsync where the caller must not block.
    auto doc = ParseAsync(std::move(text)).get();
    if (!doc)
        Log::Warning(where, " is not well-formed XML; not read");
    return doc;
}

bool XMLParser::SaveXML(const pugi::xml_document& document, const std::string& fileName, bool doEncrypt)
{
    if (!StaysInside(fileName))
        return false;
    const std::string text = DocumentText(document);
    return WriteMaybeEnciphered(PersistantPath() + "/" + fileName, text, doEncrypt);
}

bool XMLParser::SaveXMLToPath(const pugi::xml_document& document, const std::string& fileName,
                              const std::string& directoryName, bool doEncrypt)
{
    const std::string folder = DataEncryptor::GetEncryptedString(directoryName);
    // An empty folder name must stop the save, or the file would land directly in the private data
    // folder.
    if (folder.empty() || !StaysInside(fileName))
        return false;
    const std::string text = DocumentText(document);
    const std::string dir = PersistantPath() + "/" + folder;
    if (!Files::MakeDirectories(dir))
        return false;
    return WriteMaybeEnciphered(dir + "/" + fileName, text, doEncrypt);
}

bool XMLParser::FileExists(const std::string& path, FileLocation location)
{
    switch (location) {
    case FileLocation::ApplicationResource:
        // Answers true without looking. A missing resource only shows up when ParseXML tries to
        // load it.
        return true;
    case FileLocation::PersistantResource:
        return StaysInside(path) && Files::Exists(PersistantPath() + "/" + path);
    }
    return false;
}

// Here doEncrypt concerns the folder name, not the file's contents: true for a plain name, false
// for one already enciphered. The folder is checked for ".." as well, since with false it is used
// as given.
bool XMLParser::FileExistsInDirectory(const std::string& fileName, const std::string& directoryName, bool doEncrypt)
{
    const std::string folder = doEncrypt ? DataEncryptor::GetEncryptedString(directoryName) : directoryName;
    if (folder.empty() || !StaysInside(fileName) || !StaysInside(folder))
        return false;
    const std::string dir = PersistantPath() + "/" + folder;
    return IsDirectory(dir) && Files::Exists(dir + "/" + fileName);
}

bool XMLParser::DirectoryExists(const std::string& directoryName)
{
    const std::string folder = DataEncryptor::GetEncryptedString(directoryName);
    return !folder.empty() && IsDirectory(PersistantPath() + "/" + folder);
}

void XMLParser::DeleteDirectory(const std::string& directoryName)
{
    const std::string folder = DataEncryptor::GetEncryptedString(directoryName);
    // This guard is vital: with an empty name the path below would be the private data folder
    // itself, and everything in it would be removed.
    if (folder.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(PersistantPath() + "/" + folder, ec);
    // A folder that does not exist is no error for remove_all, so deleting twice logs nothing.
    if (ec)
        Log::Error("cannot delete folder ", folder, ": ", ec.message());
}

void XMLParser::DeleteFile(const std::string& fileName, const std::string& directoryName)
{
    const std::string folder = DataEncryptor::GetEncryptedString(directoryName);
    // False is passed because folder is already enciphered; enciphering it again would search
    // under another name and the file would stay.
    if (fileName.empty() || folder.empty() || !FileExistsInDirectory(fileName, folder, false))
        return;
    Files::Remove(PersistantPath() + "/" + folder + "/" + fileName);
}

std::future<XMLParser::Document> XMLParser::ParseAsync(std::string text, unsigned options)
{
    // The text is moved into the task, which then owns it, so the caller's string may go away
    // before the parse runs.
    return Locator::Get<TaskPool>().Run([text = std::move(text), options] { return Parse(text, options); });
}

// Takes a complete path, not a name inside the data folder, and expects plain XML, as there is no
// deciphering step. An unreadable file and a malformed one both give null, with no log line here
// to tell them apart.
std::future<XMLParser::Document> XMLParser::LoadAsync(std::string path)
{
    return Locator::Get<TaskPool>().Run([path = std::move(path)]() -> Document {
        auto text = Files::Read(path);
        return text ? Parse(*text, pugi::parse_default) : nullptr;
    });
}

} // namespace tessivo
