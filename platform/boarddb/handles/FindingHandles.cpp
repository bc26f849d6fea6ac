/*
 * Creates, attaches, walks and deletes the errors and validation errors of rules. Both are stored
 * as Finding records that differ in their kind, and a rule keeps a separate list for each kind. A
 * finding starts loose, is attached to a rule once, and stays in that list until it is deleted.
 * Changes of its net or class must go through SetSubject, because the rule's list counts findings
 * by subject.
 */
#include "boarddb/handles/Access.h"

#include <type_traits>

using namespace boarddb;

namespace
{

// Whatever is not ODB_DRCError counts as a validation error, so a further handle type would need
// its own case here.
template <class Handle>
constexpr eFindingKind kKindOf = std::is_same_v<Handle, ODB_DRCError> ? FINDING_ERROR : FINDING_VALIDATION_ERROR;

const LinkedSet<Finding>& FindingsOf(const ODB_DRCRule& rule, eFindingKind kind)
{
    return Read<Rule>(rule).findings[kind].GetItems();
}

// A finding belongs to one rule at most: if it already has one, the call does nothing and does not
// move it. The list is picked by the kind stored in the finding, so that must be set beforehand.
void AddFinding(Rule* rule, Finding* finding)
{
    if (!rule || !finding || finding->rule)
        return;
    finding->rule = rule;
    rule->findings[finding->kind].Add(*finding);
}

void DeleteFinding(Finding& finding)
{
    // Take the finding out of the rule's list while the record still exists; otherwise the list
    // would keep a pointer to a deleted record.
    if (finding.rule)
        finding.rule->findings[finding.kind].Remove(finding);
    finding.store->findings.Delete(finding);
}

void ClearFindings(const ODB_DRCRule& rule, eFindingKind kind)
{
    // Ask for the first item again on each pass, since the previous one is gone. The loop ends
    // because DeleteFinding also removes the item from this list.
    while (Finding* first = FindingsOf(rule, kind).Next(nullptr))
        DeleteFinding(*first);
}

void SetSubject(Finding& finding, Net* net, NetClass* netClass)
{
    // Recount must run before the fields change: it receives the new subject as arguments while
    // the finding still holds the old one. A loose finding is in no list and needs no recount.
    if (finding.rule)
        finding.rule->findings[finding.kind].Recount(finding, net, netClass);
    finding.net = net;
    finding.netClass = netClass;
}

bool IsFirstOrSecond(int index)
{
    return index == 0 || index == 1;
}

} // namespace

bool ODB_DRCRule::GetNextError(ODB_DRCError& error) const
{
    return Step<Finding>(error, FindingsOf(*this, FINDING_ERROR));
}

long ODB_DRCRule::GetErrorCount() const
{
    return FindingsOf(*this, FINDING_ERROR).GetCount();
}

void ODB_DRCRule::AddError(const ODB_DRCError& error) const
{
    AddFinding(Find<Rule>(*this), Find<Finding>(error));
}

void ODB_DRCRule::ClearErrors() const
{
    ClearFindings(*this, FINDING_ERROR);
}

bool ODB_DRCRule::GetNextValidationError(ODB_DRCValidationError& error) const
{
    return Step<Finding>(error, FindingsOf(*this, FINDING_VALIDATION_ERROR));
}

long ODB_DRCRule::GetValidationErrorCount() const
{
    return FindingsOf(*this, FINDING_VALIDATION_ERROR).GetCount();
}

void ODB_DRCRule::AddValidationError(const ODB_DRCValidationError& error) const
{
    AddFinding(Find<Rule>(*this), Find<Finding>(error));
}

void ODB_DRCRule::ClearValidationErrors() const
{
    ClearFindings(*this, FINDING_VALIDATION_ERROR);
}

template <class Self, class Type>
Self SDB_DRCFinding<Self, Type>::Create()
{
    Finding* finding = CreateIn(&Store::findings);
    if (finding)
    {
        // Later steps rely on both fields: deletion goes through the store, and attaching picks
        // the list by kind.
        finding->store = DefaultStore();
        finding->kind = kKindOf<Self>;
    }
    return Self(finding);
}

template <class Self, class Type>
void SDB_DRCFinding<Self, Type>::Delete() const
{
    if (Finding* finding = Find<Finding>(*this))
        DeleteFinding(*finding);
}

// Walks across rules. When the current rule's list is used up, it moves on to the next rule until
// one yields a finding. If rule A has one error, B none and C one, the step after A's error passes
// B and stops at C's. Findings that were never added to a rule are not reached.
template <class Self, class Type>
bool SDB_DRCFinding<Self, Type>::GetNext()
{
    Self& self = static_cast<Self&>(*this);
    ODB_DRCRule rule = GetRule();
    while (!Step<Finding>(self, FindingsOf(rule, kKindOf<Self>)) && rule.GetNext())
    {}
    return self.IsValid();
}

template <class Self, class Type>
int SDB_DRCFinding<Self, Type>::GetID() const
{
    // An ID that was never set reads as 0, the same as one set to 0.
    return Read<Finding>(*this).id.value_or(0);
}

template <class Self, class Type>
void SDB_DRCFinding<Self, Type>::SetID(int id) const
{
    Write<Finding>(*this, &Finding::id, id);
}

template <class Self, class Type>
Type SDB_DRCFinding<Self, Type>::GetType() const
{
    return static_cast<Type>(Read<Finding>(*this).type);
}

template <class Self, class Type>
void SDB_DRCFinding<Self, Type>::SetType(Type type) const
{
    Write<Finding>(*this, &Finding::type, type);
}

template <class Self, class Type>
void SDB_DRCFinding<Self, Type>::SetName(const SYS_String& description) const
{
    if (Finding* finding = Find<Finding>(*this))
        finding->Rename(description);
}

template <class Self, class Type>
ODB_DRCRule SDB_DRCFinding<Self, Type>::GetRule() const
{
    return ODB_DRCRule(Read<Finding>(*this).rule);
}

template <class Self, class Type>
ODB_DRCNet SDB_DRCFinding<Self, Type>::GetNet() const
{
    return ODB_DRCNet(Read<Finding>(*this).net);
}

template <class Self, class Type>
void SDB_DRCFinding<Self, Type>::SetNet(const ODB_DRCNet& net) const
{
    // The present class is passed along so that only the net changes. An empty net handle clears
    // the net.
    if (Finding* finding = Find<Finding>(*this))
        SetSubject(*finding, Find<Net>(net), finding->netClass);
}

template <class Self, class Type>
ODB_DRCNetClass SDB_DRCFinding<Self, Type>::GetNetClass() const
{
    return ODB_DRCNetClass(Read<Finding>(*this).netClass);
}

template <class Self, class Type>
void SDB_DRCFinding<Self, Type>::SetNetClass(const ODB_DRCNetClass& netClass) const
{
    if (Finding* finding = Find<Finding>(*this))
        SetSubject(*finding, finding->net, Find<NetClass>(netClass));
}

// The member templates are defined in this source file, so these lines provide the code that other
// files link against. Another handle type needs its own line.
template class SDB_DRCFinding<ODB_DRCError, eDRCErrorType>;
template class SDB_DRCFinding<ODB_DRCValidationError, eDRCValidationError>;

bool ODB_DRCError::IsPositioned() const
{
    return Read<Finding>(*this).position.has_value();
}

SYS_Point ODB_DRCError::GetPosition() const
{
    // Without a position this gives a default point, so use IsPositioned to tell that from a real
    // one.
    return Read<Finding>(*this).position.value_or(SYS_Point());
}

void ODB_DRCError::SetPosition(SYS_Point position) const
{
    Write<Finding>(*this, &Finding::position, position);
}

bool ODB_DRCError::IsHidden() const
{
    return Read<Finding>(*this).hidden;
}

void ODB_DRCError::SetHidden(bool hidden) const
{
    Write<Finding>(*this, &Finding::hidden, hidden);
}

int ODB_DRCError::GetLayer(int index) const
{
    // Two layers are kept, at index 0 and 1; another index gives -1.
    return IsFirstOrSecond(index) ? Read<Finding>(*this).layers[index] : -1;
}

// The layer comes first and the slot second: SetLayer(3, 1) stores 3 as the second layer, while
// SetLayer(3, 2) is ignored.
void ODB_DRCError::SetLayer(int stackupIndex, int index) const
{
    if (IsValid() && IsFirstOrSecond(index))
        Find<Finding>(*this)->layers[index] = stackupIndex;
}

ODB_DRCArea ODB_DRCError::GetArea(int index) const
{
    return ODB_DRCArea(IsFirstOrSecond(index) ? Read<Finding>(*this).areas[index] : nullptr);
}

void ODB_DRCError::SetArea(const ODB_DRCArea& area, int index) const
{
    // The validity test comes first because the result of Find is used at once. An empty area
    // handle clears the slot.
    if (IsValid() && IsFirstOrSecond(index))
        Find<Finding>(*this)->areas[index] = Find<Area>(area);
}
