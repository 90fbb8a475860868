// The user's profile: int and string values by section and key, with defaults for what is
// absent. The program's profile lives in its settings store; tests use the one in memory.
#pragma once

#include <map>
#include <string>
#include <utility>

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Values set are written to where the profile is kept soon after; this writes them now. The
    // one in memory keeps them nowhere else.
    virtual void Sync() {}
};

class CMemoryProfile final : public IProfile {
public:
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& section, const std::string& key, int value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override;
    void SetString(const std::string& section, const std::string& key, const std::string& value) override;
    bool Has(const std::string& section, const std::string& key) const;

    // Ints and strings share one store, as in a settings file: an int read of a string value
    // reads the number it starts with.
    std::map<std::pair<std::string, std::string>, std::string> values;
};
