// Scripted runs: one command a line (`press PATH`, `wait 2`, `expect-store Coins 3500`, ...),
// advanced once per frame by whichever host runs the game (the headless loop or the desktop
// window). Exit status 0 when every line held, 1 at the first failed expectation, 2 for a
// malformed line. The commands are the table of tools/ScriptCommands.h, plus any a host adds
// (the desktop adds `screenshot FILE`).
#pragma once

#include "tools/ScriptCommands.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;
class SceneObject;

class ScriptRunner {
  public:
    enum class Status { Running, Passed, Failed, Malformed };
    using Args = ScriptArgs;
    // A host command runs at once; false (with `problem` set) fails the script.
    using HostCommand = std::function<bool(const Args& args, std::string& problem)>;

    ScriptRunner(Engine& engine, std::ostream& out);
    ~ScriptRunner();

    // Before load(): a host's own command joins the table (one of the same name replaces it).
    void addCommand(ScriptCommand command);
    // A host command that runs at once; `arguments` is how many it takes (-1: any).
    static ScriptCommand hostCommand(std::string name, std::string usage, int arguments,
                                     HostCommand run);

    // Reads the whole script; a malformed line ends it at once with status Malformed.
    bool load(std::string_view text, std::string name = "script");
    bool loadFile(const std::string& path);

    // Before each frame, with the frame's length in real seconds: runs lines until one needs
    // frames to pass. False once the script is over (passed, failed or malformed).
    bool beforeFrame(float frameSeconds);

    Status status() const { return status_; }
    int exitCode() const;
    const std::string& message() const { return message_; }

    // Every object at PATH ("Name" or "A/B/C"), by the rules of platform/core/ObjectPath.h.
    static std::vector<SceneObject*> findAll(Engine& engine, std::string_view path);

  private:
    struct Line {
        int number = 0;
        const ScriptCommand* command = nullptr;
        ScriptAction action; // the line's arguments, read once
    };
    bool parseLine(std::string_view text, int number, Line& out, std::string& problem);
    // Runs one line; false when the script has ended (a failure).
    bool run(const Line& line);
    bool fail(const Line& line, const std::string& expected, const std::string& found);
    const ScriptCommand* find(std::string_view name) const;

    Engine& engine_;
    std::ostream& out_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::function<bool(float)> pending_; // true while the running command still waits
    std::function<void()> cleanup_;
    Status status_ = Status::Running;
    std::string message_;
    std::size_t logMark_ = 0;
    std::vector<ScriptCommand> hostCommands_;
};

} // namespace hr
