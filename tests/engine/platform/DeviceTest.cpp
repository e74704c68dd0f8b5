/*
 * Checks that the device's language and data folder, read from environment variables, agree with
 * what SDL answers for the same environment, and that shared libraries load or fail with a telling
 * message. Each case sets its variables for one pass of the loop, asks both sides, and puts the
 * old values back. SDL is loaded at run time through the same library class that the last test
 * covers.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Sdl.h"
#include "engine/platform/SharedLibrary.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>

namespace {

using testing::HasSubstr;

/// What the window library itself answers, to hold our reading of the environment to it.
struct WindowLibraryAnswers {
    SharedLibrary library{"libSDL2-2.0.so.0", "the window library"};
    LIBRARY_FUNCTION(SDL_, free);
    LIBRARY_FUNCTION(SDL_, GetPreferredLocales);
    LIBRARY_FUNCTION(SDL_, GetPrefPath);

    // Takes the first locale SDL prefers and copies its language before the list is freed. A
    // missing list, or a language that is not two letters long, such as "fil", gives "en".
    std::string Language() const {
        SDL_Locale* locales = GetPreferredLocales();
        const std::string language = locales && locales->language ? locales->language : "";
        free(locales);
        return language.size() == 2 ? language : "en";
    }

    // SDL ends the path with a separator, which is cut off here so that the result compares equal
    // to the device's. A null path means that SDL found no folder.
    std::optional<std::string> DataFolder() const {
        char* path = GetPrefPath("", "korvath");
        std::optional<std::string> folder;
        if (path)
            folder = std::string(path, std::strlen(path) - 1);
        free(path);
        return folder;
    }
};

using Value = std::optional<std::string>;

/// Sets a variable for its own lifetime; no value unsets it.
class Variable {
public:
    // Keeps the name as a pointer, so it must outlive this object, as a literal does. The old
    // value is copied first, because setting the variable may invalidate what getenv returned.
    Variable(const char* name, const Value& value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A copy would restore the variable a second time, perhaps after others have changed it.
    Variable(const Variable&) = delete;
    ~Variable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    Value previous;
};

TEST(DeviceTest, TheLanguageIsReadAsTheWindowLibraryReadsIt) {
    const WindowLibraryAnswers library;
    // LANG goes before LANGUAGE, so "pt_BR" with "fr" gives "pt". "C" names no language and leaves
    // the choice to the list, whose empty entries are skipped: "::es" gives "es". "POSIX" is not
    // passed over like "C", but is not two letters long, so it gives "en" despite the "de" beside
    // it.
    const struct {
        Value lang, language;
        std::string expected;
    } cases[] = {
        {"de_DE.UTF-8", {}, "de"}, {"pt_BR", "fr", "pt"},
        {"C.UTF-8", "", "en"},     {"C", "fr_CA:de", "fr"},
        {{}, "sr@latin", "sr"},    {{}, {}, "en"},
        {"POSIX", "de", "en"},     {"", "it_IT.UTF-8", "it"},
        {"fil_PH", {}, "en"},      {"zh_CN.GB2312@stroke", {}, "zh"},
        {"C.UTF-8", "::es", "es"},
    };
    for (const auto& [lang, language, expected] : cases) {
        const Variable setLang("LANG", lang), setLanguage("LANGUAGE", language);
        const std::string shown = lang.value_or("-") + ' ' + language.value_or("-");
        EXPECT_EQ(Device::Language(), expected) << shown;
        EXPECT_EQ(library.Language(), expected) << shown;
    }
}

TEST(DeviceTest, TheDataFolderIsTheWindowLibrarysAndIsMadePrivate) {
    const WindowLibraryAnswers library;
    const TemporaryFolder home;
    const std::string inHome = home.Path() + "/.local/share/korvath";
    const struct {
        Value dataHome, home, expected;
    } cases[] = {
        {{}, home.Path(), inHome},
        {home.Path() + "/data/", {}, home.Path() + "/data/korvath"},
        {{}, {}, {}},
    };
    for (const auto& [dataHome, homeFolder, expected] : cases) {
        const Variable setDataHome("XDG_DATA_HOME", dataHome), setHome("HOME", homeFolder);
        if (!expected) {
            EXPECT_THAT([] { Device::DataFolder(); },
                        testing::ThrowsMessage<std::runtime_error>(HasSubstr("Use --data-dir")));
            EXPECT_EQ(library.DataFolder(), std::nullopt);
            continue;
        }
        // The device is asked before SDL, which also creates the folder, so the rights checked
        // below are those the device gave it.
        EXPECT_EQ(Device::DataFolder(), *expected);
        struct stat made{};
        ASSERT_EQ(stat(expected->c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0700);
        EXPECT_EQ(library.DataFolder(), expected);
    }

    // No folder can be made under /proc, so this reaches the failure to create one, and the
    // message must name the path.
    const Variable setDataHome("XDG_DATA_HOME", "/proc/korvath"), setHome("HOME", {});
    EXPECT_THAT([] { Device::DataFolder(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("/proc/korvath")));
}

struct MissingLibrary {
    SharedLibrary library{"libkorvath-missing.so.1", "the missing library"};
};

TEST(SharedLibraryTest, FindsFunctionsOrSaysWhatIsMissing) {
    const SharedLibrary mathematics("libm.so.6", "the mathematics library");
    EXPECT_EQ(mathematics.Find<double (*)(double)>("cos")(0), 1);
    EXPECT_THAT([&] { mathematics.Find<void (*)()>("no_such_function"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("no_such_function in the mathematics library")));

    // The second call must fail like the first: a failed load may not be remembered as done.
    for (int call = 0; call < 2; ++call)
        EXPECT_THAT([] { LoadOnce<MissingLibrary>(); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::StartsWith("Cannot load the missing library: libkorvath-missing.so.1")));
}

} // namespace
