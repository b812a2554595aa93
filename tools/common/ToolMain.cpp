/*
 * Runs a tool in two stages, parsing and then the body, and turns exceptions from either into a
 * message and a status. The size option and the number validator report bad values through CLI11,
 * so they arrive at runTool() as parse errors and the body never starts. The options' variables
 * are filled during parsing, before the body reads them.
 */
#include "common/ToolMain.hpp"

#include "facts/SizeText.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>

namespace tools {

namespace {

// Both sides are assigned only after the text is accepted, so a bad size leaves the caller's
// values untouched.
void parseSize(const std::string& option, const std::string& text, int& width, int& height)
{
    const std::optional<SizeText::Size> size = SizeText::parse(text);
    if (!size)
        throw CLI::ValidationError(option, "a size is written WxH, each side a whole number from 1 to " +
                                               std::to_string(SizeText::largestSide) + ", not '" + text + "'");
    width = static_cast<int>(size->width);
    height = static_cast<int>(size->height);
}

} // namespace

const CLI::Validator& unsignedWhole()
{
    // An empty string tells CLI11 the value is accepted; other text becomes the error message.
    static const CLI::Validator validator(
        [](std::string& text) {
            // Digits only, and no more than the largest 64-bit value (same-length
            // strings of digits compare as their numbers do).
            const std::string largest = "18446744073709551615";
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            const bool fits = text.size() < largest.size() || (text.size() == largest.size() && text <= largest);
            return digits && fits ? std::string()
                                  : "needs a whole number from 0 to " + largest + ", not '" + text + "'";
        },
        "UINT");
    return validator;
}

// The callback keeps references to width and height, so both must outlive the parse.
CLI::Option* addSizeOption(CLI::App& app, const std::string& name, int& width, int& height)
{
    return app.add_option_function<std::string>(
        name, [name, &width, &height](const std::string& text) { parseSize(name, text, width, height); });
}

int runTool(CLI::App& app, const char* name, const char* usage, int argc, char** argv, const std::function<int()>& body)
{
    app.name(name);
    try {
        // CallForHelp is itself a ParseError, so its handler must stay first or --help would end
        // with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << usage;
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << name << ": " << e.what() << "\n" << usage;
        return 2;
    }
    try {
        return body();
    } catch (const std::invalid_argument& e) {
        std::cerr << name << ": " << e.what() << "\n" << usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace tools
