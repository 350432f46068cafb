// The debug log: every diagnostic of the game and the platform goes through one of these.
// Tests read the captured lines; the hosts print them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Debug line with a fixed text, as the game writes them.
    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }

    void write(LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        levels_.push_back(level);
        // A long run keeps only the latest lines, so the record cannot grow without bound
        // (dropped in blocks, so that a write stays cheap).
        if (lines_.size() >= 2 * kKeptLines) {
            lines_.erase(lines_.begin(), lines_.begin() + kKeptLines);
            levels_.erase(levels_.begin(), levels_.begin() + kKeptLines);
            dropped_ += kKeptLines;
        }
        if (sink_) sink_(level, line);
    }

    // The record keeps at least this many of the latest lines, at most twice as many; older
    // ones are dropped (the sink still saw them).
    static constexpr std::size_t kKeptLines = 2000;
    // The running number of every line written so far, and of the oldest line still kept.
    std::size_t written() const { return dropped_ + lines_.size(); }
    std::size_t firstKept() const { return dropped_; }

    // Where lines go besides the in-memory record (the terminal, for instance).
    void setSink(Sink sink) { sink_ = std::move(sink); }

    const std::vector<std::string>& lines() const { return lines_; }
    LogLevel levelOf(std::size_t index) const { return levels_.at(index); }
    bool contains(std::string_view line) const {
        for (const auto& l : lines_)
            if (l == line) return true;
        return false;
    }
    std::size_t count(std::string_view line) const {
        std::size_t n = 0;
        for (const auto& l : lines_)
            if (l == line) ++n;
        return n;
    }
    void clear() {
        dropped_ += lines_.size();
        lines_.clear();
        levels_.clear();
    }

  private:
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
    std::size_t dropped_ = 0;
    Sink sink_;
};

} // namespace hr
