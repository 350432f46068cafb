// expect-log and expect-no-log: what the debug log says since its mark. The mark is the count
// of lines written when expect-log last matched (the start of the run before that); counting
// lines written stays right when the log drops its oldest lines.
#include "content/Quote.h"
#include "platform/core/Engine.h"
#include "tools/ScriptCommandKit.h"
#include "tools/ScriptCommandReaders.h"

#include <algorithm>

namespace hr {

namespace {

// The index in log.lines() of the first line written after the mark, or of the oldest kept.
std::size_t firstSince(const Log& log, std::size_t mark) {
    return std::max(mark, log.firstKept()) - log.firstKept();
}

} // namespace

ScriptAction readExpectLog(const ScriptArgs& a, std::string&) {
    return [wanted = a[0]](ScriptStep& s) {
        const Log& log = s.engine.log();
        const auto& lines = log.lines();
        const std::size_t from = firstSince(log, s.logMark);
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == wanted) {
                s.logMark = log.written();
                return true;
            }
        return s.fail("the log line " + inQuotes(wanted),
                      from < lines.size() ? "last " + inQuotes(lines.back()) : "no new line");
    };
}

ScriptAction readExpectNoLog(const ScriptArgs& a, std::string&) {
    return [unwanted = a[0]](ScriptStep& s) {
        const Log& log = s.engine.log();
        const std::string expected = "no log line " + inQuotes(unwanted) + " since the mark";
        // Lines the log no longer keeps cannot be shown not to hold it.
        if (s.logMark < log.firstKept())
            return s.fail(expected, std::to_string(log.firstKept() - s.logMark) +
                                        " lines since the mark no longer kept");
        const auto& lines = log.lines();
        for (std::size_t i = firstSince(log, s.logMark); i < lines.size(); ++i)
            if (lines[i] == unwanted)
                return s.fail(expected, "it as line " +
                                            std::to_string(log.firstKept() + i + 1 - s.logMark) +
                                            " after the mark");
        return true;
    };
}

} // namespace hr
