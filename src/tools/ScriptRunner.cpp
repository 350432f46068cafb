/*
 * Parses a script into lines with ready actions, then runs them in order from the host's frame
 * loop. Loading resolves each command and reads its arguments, so a malformed line is found before
 * anything runs. Before each frame the runner goes through lines until one leaves a pending
 * function that wants frames to pass; that function is asked again before each later frame, and
 * the line's cleanup runs when it is done. The first failure sets the status and message, and no
 * further line runs.
 */
#include "tools/ScriptRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/data/DataReader.h"

#include <algorithm>
#include <ostream>

namespace hr {

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

ScriptRunner::~ScriptRunner() {
    // A runner destroyed while a line still waits undoes that line's work here. The cleanup may
    // reach into the scene, so the runner has to go before the engine.
    if (cleanup_) cleanup_();
}

// Parsed lines keep pointers into hostCommands_, and push_back may move its entries; hence the
// rule to add commands before load().
void ScriptRunner::addCommand(ScriptCommand command) {
    auto same = std::find_if(hostCommands_.begin(), hostCommands_.end(),
                             [&](const ScriptCommand& c) { return c.name == command.name; });
    if (same != hostCommands_.end())
        *same = std::move(command);
    else
        hostCommands_.push_back(std::move(command));
}

ScriptCommand ScriptRunner::hostCommand(std::string name, std::string usage, int arguments,
                                        HostCommand run) {
    ScriptCommand c{std::move(name), std::move(usage), arguments, {}, {}};
    // The reader accepts whatever it gets and keeps the arguments; the host's function judges them
    // when the line runs. So a bad argument is a failed line (exit code 1), not a malformed one
    // (2).
    c.read = [run = std::move(run)](const Args& args, std::string&) -> ScriptAction {
        return [run, args](ScriptStep& s) {
            std::string problem;
            if (run(args, problem)) return true;
            return s.fail("it to work", problem.empty() ? "a failure" : problem);
        };
    };
    return c;
}

const ScriptCommand* ScriptRunner::find(std::string_view name) const {
    // The host's table is searched first, so a host command hides a built-in one of the same name.
    for (const auto* table : {&hostCommands_, &builtinScriptCommands()})
        for (const ScriptCommand& c : *table)
            if (c.name == name) return &c;
    return nullptr;
}

int ScriptRunner::exitCode() const {
    switch (status_) {
    case Status::Passed:
        return 0;
    case Status::Failed:
        return 1;
    case Status::Malformed:
        return 2;
    case Status::Running:
        break;
    }
    // A script that is still running counts as not passed, so a run cut short doesn't report
    // success.
    return 1;
}

bool ScriptRunner::loadFile(const std::string& path) {
    std::string error;
    auto text = readTextFile(path, error, kScriptMaxBytes);
    if (!text) {
        // A file that can't be read ends like a malformed script, with exit code 2, but its
        // message has no line number.
        status_ = Status::Malformed;
        message_ = error;
        out_ << message_ << "\n";
        return false;
    }
    return load(*text, path);
}

// Splits the line into words, finds the command and has it read the rest. A blank or comment line
// returns true with no command set, and load() leaves it out.
bool ScriptRunner::parseLine(std::string_view text, int number, Line& out, std::string& problem) {
    out.number = number;
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so a # inside a word or a quoted text is kept as it
        // is.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i++];
                if (d == '\\') {
                    // Only a quote or a backslash can be escaped: "a \"b\"" gives a "b", while \n
                    // is refused.
                    if (i >= text.size() || (text[i] != '"' && text[i] != '\\')) {
                        problem = "only \\\" and \\\\ may follow a backslash";
                        return false;
                    }
                    word += text[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                problem = "a quoted text is not closed";
                return false;
            }
            // A quoted text must be followed by a blank or the end of the line, so "a"b is an
            // error and not one joined word.
            if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                problem = "a quoted text must stand on its own";
                return false;
            }
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                if (text[i] == '"') {
                    problem = "a quote inside a word";
                    return false;
                }
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    if (words.empty()) return true;
    out.command = find(words.front());
    if (!out.command) {
        problem = "unknown command \"" + words.front() + "\"";
        return false;
    }
    const Args args(words.begin() + 1, words.end());
    const ScriptCommand& c = *out.command;
    // Checked before the reader is called, because readers with a fixed count index their
    // arguments directly.
    if (c.arguments >= 0 && static_cast<int>(args.size()) != c.arguments) {
        problem = c.name + " takes " + std::to_string(c.arguments) + " argument(s)";
        return false;
    }
    out.action = c.read(args, problem);
    // An empty action is the reader's sign of a malformed line; the reader has set the problem.
    return static_cast<bool>(out.action);
}

bool ScriptRunner::load(std::string_view text, std::string name) {
    (void)name;
    // Editors on some systems start a UTF-8 file with a byte-order mark: not part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    lines_.clear();
    next_ = 0;
    int number = 0;
    std::size_t start = 0;
    // The test is <= so that an empty script, or the empty piece after a final line break, still
    // goes through as a blank line; the break below ends the loop. Blank lines are counted too, so
    // numbers in messages match the file.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        Line line;
        std::string problem;
        if (!parseLine(text.substr(start, end - start), number, line, problem)) {
            status_ = Status::Malformed;
            message_ = "line " + std::to_string(number) + ": malformed: " + problem;
            out_ << message_ << "\n";
            return false;
        }
        if (line.command) lines_.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    status_ = Status::Running;
    logMark_ = 0; // the first expect-log looks back to the start of the program
    return true;
}

std::vector<SceneObject*> ScriptRunner::findAll(Engine& engine, std::string_view path) {
    return objectsAtPath(engine.scenes(), path);
}

bool ScriptRunner::fail(const Line& line, const std::string& expected, const std::string& found) {
    status_ = Status::Failed;
    message_ = "line " + std::to_string(line.number) + ": " + line.command->name + ": expected " +
               expected + ", found " + found;
    out_ << message_ << "\n";
    return false;
}

bool ScriptRunner::beforeFrame(float frameSeconds) {
    while (status_ == Status::Running) {
        if (pending_) {
            // True means another frame is needed. Once it is false, the cleanup runs before the
            // next line starts, in the same call. Cleanup is reached only through a pending
            // function or the destructor, so an action that sets one must set the other.
            if (pending_(frameSeconds)) return true;
            pending_ = nullptr;
            if (cleanup_) {
                cleanup_();
                cleanup_ = nullptr;
            }
        }
        if (status_ != Status::Running) break;
        if (next_ >= lines_.size()) {
            status_ = Status::Passed;
            break;
        }
        // The index moves on before the line runs, so a line is started once, however long it then
        // waits.
        if (!run(lines_[next_++])) break;
    }
    return false;
}

bool ScriptRunner::run(const Line& l) {
    // The step refers to the runner's own pending, cleanup and log mark, so what the action sets
    // there outlives the step. The expected and found texts belong to the step and are used only
    // on failure.
    ScriptStep step{engine_, out_, pending_, cleanup_, logMark_, {}, {}};
    return l.action(step) || fail(l, step.expected, step.found);
}

} // namespace hr
