// The main of a test program holding several test classes (testregistry.h).

#include "testregistry.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, nor::test::TestMain>& tests()
{
    static std::map<std::string, nor::test::TestMain> registered;
    return registered;
}

}  // namespace

bool nor::test::registerTest(const char* name, TestMain main)
{
    tests().emplace(name, main);
    return true;
}

int main(int argc, char** argv)
{
    const auto found = argc > 1 ? tests().find(argv[1]) : tests().end();
    if (found == tests().end()) {
        std::fprintf(stderr, "Usage: %s TEST [QtTest arguments]\nTests:\n", argv[0]);
        for (const auto& [name, _] : tests()) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees the arguments it would see as a program of its own: its name
    // in place of the program's (the application's name comes from it; the
    // program's folder is the same), then QtTest's arguments.
    std::string self = argv[0];
    const auto slash = self.rfind('/');
    std::string program = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + argv[1];
    std::vector<char*> args{program.data()};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    return found->second(argc - 1, args.data());
}
