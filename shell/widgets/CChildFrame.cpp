/*
 * Only passes the parent on to the framework's ChildFrame.
 */
#include "shell/widgets/CChildFrame.h"

CChildFrame::CChildFrame(QWidget* parent) : ChildFrame(parent) {}
