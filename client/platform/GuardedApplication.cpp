/*
 * Delivers each event through QApplication, turning an allocation failure into one callback and
 * exit code 1.
 */
#include "GuardedApplication.h"

#include <new>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // Later failures while ending only drop their event.
        if (!m_ending) {
            m_ending = true;
            if (m_onOutOfMemory)
                m_onOutOfMemory();
            exit(1);
        }
        return false;
    }
}
