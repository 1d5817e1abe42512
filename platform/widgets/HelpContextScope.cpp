/*
 * Swaps a referenced help context id for the scope's lifetime and restores the saved one on
 * destruction; the referenced int must outlive the scope.
 */
#include "platform/widgets/HelpContextScope.h"

HelpContextScope::HelpContextScope(int& helpContextId, int contextId)
    : m_helpContextId(helpContextId), m_saved(helpContextId)
{
    m_helpContextId = contextId;
}

HelpContextScope::~HelpContextScope()
{
    m_helpContextId = m_saved;
}
