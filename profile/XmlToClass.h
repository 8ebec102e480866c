#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tessivo {

// One serialised field of a record: its element name and where it lives.
// Lists are written as one element per entry, repeated, with no wrapper.
template <typename T>
struct XmlField {
    const char* name;
    std::variant<int T::*, bool T::*, std::string T::*, std::vector<std::string> T::*> member;
};

// Whole records to enciphered XML files and back. A record type gives its root
// element name (T::XmlRootName) and its fields in declaration order
// (T::XmlFields()). Reading skips unknown elements and leaves missing ones,
// and ones that do not parse, at the default of T's constructor. Files are
// written atomically and only ever read by a read.
class XmlToClass {
public:
    enum class Failure { None, Missing, Unreadable, Empty, Undecipherable, Malformed };

    template <typename T>
    struct Result {
        std::optional<T> record;
        Failure failure = Failure::None;
        // The file's bytes as they were read, so a caller that keeps a copy or
        // migrates the file need not read it again.
        std::string storedText;
    };

    template <typename T>
    static bool ClassToXml(const T& record, const std::string& fileName, const std::string& directoryPath)
    {
        return WriteEnciphered(Path(fileName, directoryPath), classToString(record));
    }

    template <typename T>
    static Result<T> xmlToClass(const std::string& fileName, const std::string& dirPath)
    {
        Result<T> result;
        std::string plain;
        result.failure = ReadPlain(Path(fileName, dirPath), result.storedText, plain);
        if (result.failure != Failure::None)
            return result;
        result.record = stringToClass<T>(plain);
        if (!result.record)
            result.failure = Failure::Malformed;
        return result;
    }

    // The record serialiser: declaration, xsi/xsd namespaces, two-space indent.
    template <typename T>
    static std::string classToString(const T& record)
    {
        Writer writer(T::XmlRootName);
        for (const auto& field : T::XmlFields())
            std::visit([&](auto member) { writer.Add(field.name, record.*member); }, field.member);
        return writer.Text();
    }

    // None for text that is not XML or has the wrong root. A field whose value
    // is of the wrong form or out of range is logged and mended on its own.
    template <typename T>
    static std::optional<T> stringToClass(std::string_view xml)
    {
        T record;
        Reader reader(xml, T::XmlRootName);
        if (!reader.Ok())
            return std::nullopt;
        for (const auto& field : T::XmlFields())
            std::visit([&](auto member) { reader.Read(field.name, record.*member); }, field.member);
        if (!reader.Ok())
            return std::nullopt;
        return record;
    }

    static std::string Path(const std::string& fileName, const std::string& directoryPath)
    {
        return directoryPath + "/" + fileName + ".xml";
    }

private:
    static bool WriteEnciphered(const std::string& path, const std::string& text);
    static Failure ReadPlain(const std::string& path, std::string& stored, std::string& plain);

    class Writer {
    public:
        explicit Writer(const char* rootName);
        ~Writer();
        void Add(const char* name, int value);
        void Add(const char* name, bool value);
        void Add(const char* name, const std::string& value);
        void Add(const char* name, const std::vector<std::string>& values);
        std::string Text() const;

    private:
        struct Impl;
        std::unique_ptr<Impl> m_impl;
    };

    class Reader {
    public:
        Reader(std::string_view xml, const char* rootName);
        ~Reader();
        bool Ok() const { return m_ok; }
        void Read(const char* name, int& value);
        void Read(const char* name, bool& value);
        void Read(const char* name, std::string& value);
        void Read(const char* name, std::vector<std::string>& values);

    private:
        struct Impl;
        std::unique_ptr<Impl> m_impl;
        bool m_ok = false;
    };
};

} // namespace tessivo
