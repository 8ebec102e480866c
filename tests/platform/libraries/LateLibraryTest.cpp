/*
 * Exercises the loading of shared libraries at run time: what a failed load reports, and that
 * concurrent first requests share one bound table. A small table holding getpid takes the place of
 * a real one, so only the last test needs the game's own libraries.
 */
#include "platform/libraries/CurlFunctions.h"
#include "platform/libraries/MixerFunctions.h"
#include "platform/libraries/ZipFunctions.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>
#include <vector>

namespace tessivo {
namespace {

// The C library's getpid, found under a name the test chooses.
template <const char* Name>
struct Pid {
    decltype(&::getpid) getpid = nullptr;
    // Grows with each Bind on this object, so a second binding of a shared table would show as 2.
    int binds = 0;
    bool Bind(SharedLibrary& library)
    {
        ++binds;
        return library.Find(getpid, Name);
    }
};
// A string literal cannot be a template argument, so the names are arrays with static storage.
constexpr char kGetPid[] = "getpid";
constexpr char kMissing[] = "tessivo_no_such_function";

TEST(LateLibrary, WhatCannotBeUsedIsNullWithItsReasonEveryTime)
{
    LateLibrary<Pid<kGetPid>> absent("libtessivo-nowhere.so.1");
    LateLibrary<Pid<kMissing>> lacking("libc.so.6");
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        EXPECT_EQ(absent.Get(&why), nullptr);
        EXPECT_NE(why.find("libtessivo-nowhere.so.1"), std::string::npos) << why;
        // Emptied so the exact comparison below sees only the second library's reason.
        why.clear();
        EXPECT_EQ(lacking.Get(&why), nullptr);
        EXPECT_EQ(why, "libc.so.6 has no tessivo_no_such_function");
    }
}

TEST(LateLibrary, OpensOnceWhicheverThreadAsksFirst)
{
    LateLibrary<Pid<kGetPid>> library("libc.so.6");
    std::vector<const Pid<kGetPid>*> got(8);
    std::vector<std::thread> askers;
    // The vector has its full size already, so each reference stays valid and each thread writes
    // its own element.
    for (auto& into : got)
        askers.emplace_back([&library, &into] { into = library.Get(); });
    for (auto& asker : askers)
        asker.join();
    ASSERT_NE(got[0], nullptr);
    for (const auto* functions : got)
        EXPECT_EQ(functions, got[0]);
    EXPECT_EQ(got[0]->binds, 1);
    EXPECT_EQ(got[0]->getpid(), ::getpid());
}

// The sonames the build found open, with every function the game calls in them.
TEST(LateLibrary, TheGamesLibrariesOpen)
{
    std::string why;
    EXPECT_NE(Curl(&why), nullptr) << why;
    EXPECT_NE(Zip(&why), nullptr) << why;
    EXPECT_NE(Mixer(&why), nullptr) << why;
}

} // namespace
} // namespace tessivo
