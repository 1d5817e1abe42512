#pragma once

#include "forms/model/EhEntryDialogs.h"

#include <deque>
#include <functional>
#include <set>
#include <vector>

// The input dialogs of the boxes, answered from a queue (Cancel when it is empty) and
// recorded; a dialog named in `missing` is one the program lacks.
class ScriptedEntryDialogs : public EhEntryDialogs {
public:
    bool has(Dialog dialog) const override { return missing.count(dialog) == 0; }
    Reply run(const Request& request) override
    {
        requests.push_back(request);
        if (replies.empty())
            return {};
        Reply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    // The box 44 and stamp dialogs: the check of the paper they were given, handed to the
    // test while the dialog "runs" (it lives only as long as the command that made it).
    Reply run(const Request& request, const PaperCheck& fitsOnPaper) override
    {
        if (measure)
            measure(fitsOnPaper);
        return run(request);
    }
    void showHelpTopic(int contextId) override { helpTopics.push_back(contextId); }

    std::set<Dialog> missing;
    std::deque<Reply> replies;
    std::vector<Request> requests;
    std::function<void(const PaperCheck&)> measure;
    std::vector<int> helpTopics;
};
