/*
 * Rewrites the page's fields as command-line arguments and lets CLI11 parse and check them, so a
 * page option behaves like the program's own.
 */
#include "main/PageOptions.hpp"

#include "facts/SizeText.hpp"
#include "main/OptionChecks.hpp"

std::optional<std::string> parsePageOptions(const std::vector<std::string>& fields, PageOptions& options)
{
    CLI::App app("ZOLKE in a web page", "zolke");
    // A page has no usage to show: ?help is an unknown field like any other.
    app.set_help_flag();
    app.add_flag("--autoplay", options.autoplay);
    CLI::Option* start = app.add_option("--start", options.startSeconds)->check(OptionChecks::musicTime());
    CLI::Option* report = app.add_flag("--report-timeline", options.reportTimeline);
    float stillSeconds = 0.f;
    std::string size;
    CLI::Option* at = app.add_option("--at", stillSeconds)->check(OptionChecks::musicTime());
    CLI::Option* sized = app.add_option("--size", size)->check(OptionChecks::size());
    // Time and size need each other, so neither can be given alone, and a still rules out the live
    // options.
    at->needs(sized)->excludes(start)->excludes(report)->excludes("--autoplay");
    sized->needs(at);

    // The first entry takes the program name's place; a field "start=57" becomes "--start=57".
    std::vector<std::string> arguments{"zolke"};
    for (const std::string& field : fields)
        arguments.push_back("--" + field);
    // Collected only once `arguments` is complete, since its growth could move the strings and
    // leave earlier pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::ParseError& error) {
        return "zolke: " + std::string(error.what());
    }
    // A given --at implies a --size that passed its check, so the parse has a value.
    if (at->count() > 0) {
        const SizeText::Size parsed = *SizeText::parse(size);
        options.stillSeconds = stillSeconds;
        options.stillSize = {parsed.width, parsed.height};
    }
    return std::nullopt;
}
