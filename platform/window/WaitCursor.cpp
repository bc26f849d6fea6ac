/*
 * Shows the wait cursor while the object lives, but only in an interactive application; elsewhere
 * nothing changes.
 */
#include "window/WaitCursor.h"

#include "window/Application.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor()
{
    if (CApplication::IsInteractive())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    if (CApplication::IsInteractive())
        QGuiApplication::restoreOverrideCursor();
}
