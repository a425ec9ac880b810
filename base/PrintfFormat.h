#pragma once
// printf-style formatting of the string table's texts ("Copy %s OK",
// "Com%d,%ld,N,%d,%d", "%.8s.%.3s", "%.2f") with typed arguments, so texts can
// come from any language file without ever passing a user's text as a format.

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace quendrel {

class FormatArg {
public:
    FormatArg(const QString& s) : value_(s) {}
    FormatArg(const char* s) : value_(QString::fromUtf8(s)) {}
    FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : value_(v) {}

    const std::variant<QString, std::int64_t, double>& Value() const { return value_; }

private:
    std::variant<QString, std::int64_t, double> value_;
};

// Replaces each conversion of fmt (%s %d %i %u %ld %lu %x %X %c %f %e %g with
// flags, width and precision; %% for a percent sign) with the next argument. A
// missing argument leaves the conversion as written; extra arguments are ignored.
QString FormatText(const QString& fmt, std::initializer_list<FormatArg> args);

} // namespace quendrel
