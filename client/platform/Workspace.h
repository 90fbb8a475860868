// Saved window layouts by name in the profile, below a registry base ("Settings"): the unnamed
// state, which the window saves when it closes together with its placement, and named states
// such as the default layout. Also keeps the workspace's own integers (the look).
#pragma once

#include <QString>

class FrameWindow;
class SettingsProfile;

class Workspace
{
public:
    explicit Workspace(SettingsProfile& profile);

    void SetRegistryBase(const QString& base) { m_base = base; }
    const QString& RegistryBase() const { return m_base; }

    // name empty: the window's own state, with its placement.
    void SaveState(const QString& name, const FrameWindow& frame);
    // False when nothing usable is stored; the window is left as it was then.
    bool LoadState(const QString& name, FrameWindow& frame);
    bool HasState(const QString& name) const;
    void ClearState(const QString& name);

    int GetInt(const QString& key, int defaultValue) const;
    void WriteInt(const QString& key, int value);

    SettingsProfile& GetProfile() { return m_profile; }

private:
    QString Section(const QString& name) const;

    SettingsProfile& m_profile;
    QString m_base = QStringLiteral("Settings");
};
