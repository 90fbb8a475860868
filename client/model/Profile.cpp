/*
 * Keeps every value as text in one map keyed by section and key; ints are written with to_string
 * and parsed back with from_chars.
 */
#include "Profile.h"

#include <charconv>

int CMemoryProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    auto it = values.find({section, key});
    if (it == values.end())
        return defaultValue;
    int v = defaultValue;
    const std::string& s = it->second;
    // from_chars reads a leading number and stops, so "12ab" gives 12, while "ab" or an
    // out-of-range number fails and yields the default.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : defaultValue;
}

void CMemoryProfile::SetInt(const std::string& section, const std::string& key, int value)
{
    values[{section, key}] = std::to_string(value);
}

std::string CMemoryProfile::GetString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const
{
    auto it = values.find({section, key});
    return it == values.end() ? defaultValue : it->second;
}

void CMemoryProfile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    values[{section, key}] = value;
}

bool CMemoryProfile::Has(const std::string& section, const std::string& key) const
{
    return values.count({section, key}) != 0;
}
