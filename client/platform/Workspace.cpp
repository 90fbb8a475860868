/*
 * Stores and restores a frame window's layout in the profile. Each named state gets its own
 * section under the registry base, holding a layout blob and, for the unnamed state only, the
 * window placement. The workspace's integers sit directly in the base section.
 */
#include "Workspace.h"

#include "FrameWindow.h"
#include "SettingsProfile.h"

namespace {
const QString kLayoutKey = QStringLiteral("Layout");
const QString kPlacementKey = QStringLiteral("Placement");
} // namespace

Workspace::Workspace(SettingsProfile& profile) : m_profile(profile)
{
}

QString Workspace::Section(const QString& name) const
{
    // Example with base "Settings": an empty name gives "Settings/Workspace", and "Default" gives
    // "Settings/Default".
    return m_base + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("Workspace") : name);
}

void Workspace::SaveState(const QString& name, const FrameWindow& frame)
{
    m_profile.WriteBinary(Section(name), kLayoutKey, frame.SaveLayout());
    // Only the unnamed state carries placement, so loading a named layout never moves or resizes
    // the window.
    if (name.isEmpty())
        m_profile.WriteBinary(Section(name), kPlacementKey, frame.saveGeometry());
    m_profile.Sync();
}

bool Workspace::LoadState(const QString& name, FrameWindow& frame)
{
    const QByteArray layout = m_profile.GetBinary(Section(name), kLayoutKey);
    // With no stored layout, the placement is not applied either and the window stays as it was.
    if (layout.isEmpty())
        return false;
    if (name.isEmpty()) {
        const QByteArray placement = m_profile.GetBinary(Section(name), kPlacementKey);
        if (!placement.isEmpty())
            frame.restoreGeometry(placement);
    }
    return frame.RestoreLayout(layout);
}

bool Workspace::HasState(const QString& name) const
{
    return m_profile.Contains(Section(name), kLayoutKey);
}

void Workspace::ClearState(const QString& name)
{
    m_profile.RemoveSection(Section(name));
}

int Workspace::GetInt(const QString& key, int defaultValue) const
{
    return m_profile.GetInt(m_base, key, defaultValue);
}

void Workspace::WriteInt(const QString& key, int value)
{
    m_profile.WriteInt(m_base, key, value);
}
