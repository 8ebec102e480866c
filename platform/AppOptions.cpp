#include "platform/AppOptions.h"

#include <charconv>

namespace tessivo {

const char* AppOptions::Usage()
{
    return "usage: tessivo [--headless] [--fixed-step] [--data-dir DIR] [--resources DIR] [--seed N] [--script FILE|-] [--size WxH] [--mode square|hexa] [--help]";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    AppOptions o;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resources))
                return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v))
                return std::nullopt;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--size") {
            if (!value(v))
                return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            bool ok = x != std::string::npos;
            if (ok) {
                auto r1 = std::from_chars(v.data(), v.data() + x, w);
                auto r2 = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
                ok = r1.ec == std::errc() && r1.ptr == v.data() + x && r2.ec == std::errc() && r2.ptr == v.data() + v.size();
            }
            if (!ok || w < 1 || h < 1 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT from 1 to 8192, not '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--mode") {
            if (!value(o.mode))
                return std::nullopt;
            if (o.mode != "square" && o.mode != "hexa") {
                error = "--mode takes square or hexa, not '" + o.mode + "'";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace tessivo
