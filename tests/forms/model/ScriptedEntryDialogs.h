#pragma once

#include "forms/model/EhEntryDialogs.h"

#include <deque>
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
    void showHelpTopic(int contextId) override { helpTopics.push_back(contextId); }

    std::set<Dialog> missing;
    std::deque<Reply> replies;
    std::vector<Request> requests;
    std::vector<int> helpTopics;
};
