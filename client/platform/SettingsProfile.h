// The program's profile: integers, strings and binary values by section and key, kept by
// QSettings under the vendor and the application name. A value with an empty section
// lives directly under the application's key.
#pragma once

#include "Profile.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>

class SettingsProfile final : public IProfile
{
public:
    // The user's native profile of organization/application.
    SettingsProfile(const QString& organization, const QString& application);
    // A profile kept in one INI file (tests, portable use).
    explicit SettingsProfile(const QString& iniFile);

    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    void WriteInt(const QString& section, const QString& key, int value);
    QString GetString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    QByteArray GetBinary(const QString& section, const QString& key) const;
    void WriteBinary(const QString& section, const QString& key, const QByteArray& value);

    bool Contains(const QString& section, const QString& key) const;
    void RemoveKey(const QString& section, const QString& key);
    // Removes a section and everything below it.
    void RemoveSection(const QString& section);
    void Sync() override;

    QSettings& Settings() { return *m_settings; }

    // The model's view of the profile (UTF-8 texts).
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& section, const std::string& key, int value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override;
    void SetString(const std::string& section, const std::string& key, const std::string& value) override;

private:
    static QString Path(const QString& section, const QString& key);
    std::unique_ptr<QSettings> m_settings;
};
