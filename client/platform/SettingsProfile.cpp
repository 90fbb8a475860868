/*
 * Wraps one owned QSettings, stored either natively under an organization and application or in a
 * given INI file. Values are addressed by section and key, joined into a QSettings path. Getters
 * fall back to a default when the stored value is missing or unusable, and the std::string
 * overloads convert through UTF-8 and forward. Writes may stay in memory until Sync or QSettings
 * flushes them.
 */
#include "SettingsProfile.h"

SettingsProfile::SettingsProfile(const QString& organization, const QString& application)
    : m_settings(std::make_unique<QSettings>(organization, application))
{
}

SettingsProfile::SettingsProfile(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QString SettingsProfile::Path(const QString& section, const QString& key)
{
    // An empty section leaves the key at the top level; otherwise section "A" and key "b" become
    // "A/b".
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

int SettingsProfile::GetInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // ok is false for a missing key or for text that is not a number, such as "abc", and then the
    // default is returned.
    const int value = m_settings->value(Path(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void SettingsProfile::WriteInt(const QString& section, const QString& key, int value)
{
    m_settings->setValue(Path(section, key), value);
}

QString SettingsProfile::GetString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QVariant value = m_settings->value(Path(section, key));
    // Only a missing key gives the default; a stored empty string comes back empty.
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsProfile::WriteString(const QString& section, const QString& key, const QString& value)
{
    m_settings->setValue(Path(section, key), value);
}

QByteArray SettingsProfile::GetBinary(const QString& section, const QString& key) const
{
    // A missing key gives an empty array.
    return m_settings->value(Path(section, key)).toByteArray();
}

void SettingsProfile::WriteBinary(const QString& section, const QString& key, const QByteArray& value)
{
    m_settings->setValue(Path(section, key), value);
}

bool SettingsProfile::Contains(const QString& section, const QString& key) const
{
    return m_settings->contains(Path(section, key));
}

void SettingsProfile::RemoveKey(const QString& section, const QString& key)
{
    m_settings->remove(Path(section, key));
}

void SettingsProfile::RemoveSection(const QString& section)
{
    // An empty section is skipped, because QSettings::remove with an empty key removes every key
    // in the current group.
    if (!section.isEmpty())
        m_settings->remove(section);
}

void SettingsProfile::Sync()
{
    m_settings->sync();
}

int SettingsProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    return GetInt(QString::fromStdString(section), QString::fromStdString(key), defaultValue);
}

void SettingsProfile::SetInt(const std::string& section, const std::string& key, int value)
{
    WriteInt(QString::fromStdString(section), QString::fromStdString(key), value);
}

std::string SettingsProfile::GetString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const
{
    return GetString(QString::fromStdString(section), QString::fromStdString(key),
                     QString::fromStdString(defaultValue))
        .toStdString();
}

void SettingsProfile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    WriteString(QString::fromStdString(section), QString::fromStdString(key), QString::fromStdString(value));
}
