#pragma once

#include "platform/widgets/ChildFrame.h"

// The window of every document of both document kinds; everything is the framework's.
class CChildFrame : public ChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);
};
