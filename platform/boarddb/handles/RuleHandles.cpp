/*
 * Maps the public handles for rules, attributes, findings and pin power references onto records in
 * the store. A handle is resolved to its record within each call, so no method here keeps a record
 * between calls. Errors and validation errors share one Finding record, and the kind set at
 * creation picks the list in the rule that holds it. Findings and attributes start without a rule;
 * adding one links both sides, and a deleted finding leaves its rule's list before its row goes.
 */
#include "host/RuleHandles.h"

#include "boarddb/handles/Access.h"

#include <type_traits>

using namespace boarddb;

namespace
{

template <class Handle>
constexpr eFindingKind kKindOf = std::is_same_v<Handle, ODB_DRCError> ? FINDING_ERROR : FINDING_VALIDATION_ERROR;

const LinkedSet<Finding>& FindingsOf(const ODB_DRCRule& rule, eFindingKind kind)
{
    return Read<Rule>(rule).findings[kind].GetItems();
}

// A finding belongs to one rule at most, so one that already has a rule is left where it is. The
// back pointer and the list entry are set together, since DeleteFinding and SetSubject reach the
// list through finding.rule.
void AddFinding(Rule* rule, Finding* finding)
{
    if (!rule || !finding || finding->rule)
        return;
    finding->rule = rule;
    rule->findings[finding->kind].Add(*finding);
}

// The rule's list holds a plain pointer to the finding and counts it by its net and class, so it
// must let go while the record can still be read. A finding that was never added has no list to
// leave.
void DeleteFinding(Finding& finding)
{
    if (finding.rule)
        finding.rule->findings[finding.kind].Remove(finding);
    finding.store->findings.Delete(finding);
}

void ClearFindings(const ODB_DRCRule& rule, eFindingKind kind)
{
    // Each pass asks for the first finding anew, because deleting one erases the link from which
    // to step on. Removing the last one also resets the list, so automatic IDs start again at 1.
    while (Finding* first = FindingsOf(rule, kind).Next(nullptr))
        DeleteFinding(*first);
}

// Recount reads the old net and class from the finding, so it has to run before they are
// overwritten. When a finding on net index 4 without a class gets class index 2, the count of (4,
// -1) drops by one and that of (4, 2) rises by one.
void SetSubject(Finding& finding, Net* net, NetClass* netClass)
{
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

ODB_DRCRule ODB_DRCRule::Create()
{
    Rule* rule = CreateIn(&Store::rules);
    if (rule)
    {
        rule->store = DefaultStore();
        // The counter is not lowered by Delete: after IDs 1 to 3, deleting rule 3 and creating
        // another gives 4.
        rule->id = ++rule->store->lastRuleId;
        rule->enabled = true;
        rule->store->ruleOrder.Add(rule);
    }
    return ODB_DRCRule(rule);
}

long ODB_DRCRule::GetObjectCount()
{
    return ReadDefaultStore().ruleOrder.GetCount();
}

// The findings go first, as each points back to the rule and sits in a list inside it. Included
// attributes belong to the rule and are deleted with it. The rule leaves ruleOrder before its row
// goes, because that set holds the bare pointer.
void ODB_DRCRule::Delete() const
{
    Rule* rule = Find<Rule>(*this);
    if (!rule)
        return;
    ClearErrors();
    ClearValidationErrors();
    Store& store = *rule->store;
    for (Attribute* attribute : rule->attributes)
        store.attributes.Delete(*attribute);
    store.ruleOrder.Remove(rule);
    store.rules.Delete(*rule);
}

bool ODB_DRCRule::GetNext()
{
    return Step<Rule>(*this, ReadDefaultStore().ruleOrder);
}

int ODB_DRCRule::GetID() const
{
    return Read<Rule>(*this).id;
}

void ODB_DRCRule::SetName(const SYS_String& name) const
{
    if (Rule* rule = Find<Rule>(*this))
        rule->Rename(name);
}

int ODB_DRCRule::GetRuleType() const
{
    return Read<Rule>(*this).type;
}

void ODB_DRCRule::SetRuleType(int type) const
{
    Write<Rule>(*this, &Rule::type, type);
}

bool ODB_DRCRule::IsEnabled() const
{
    return Read<Rule>(*this).enabled;
}

void ODB_DRCRule::Enable(bool enabled) const
{
    Write<Rule>(*this, &Rule::enabled, enabled);
}

bool ODB_DRCRule::IsVerified() const
{
    return Read<Rule>(*this).verified;
}

void ODB_DRCRule::SetVerified(bool verified) const
{
    Write<Rule>(*this, &Rule::verified, verified);
}

bool ODB_DRCRule::IsDone() const
{
    return Read<Rule>(*this).done;
}

void ODB_DRCRule::SetDone(bool done) const
{
    Write<Rule>(*this, &Rule::done, done);
}

void ODB_DRCRule::Include(const ODB_DRCAttribute& attribute) const
{
    Rule* rule = Find<Rule>(*this);
    Attribute* included = Find<Attribute>(attribute);
    // An attribute stays with the first rule that includes it. Including it again, in this rule or
    // another, changes nothing, so Delete does not meet the same attribute twice.
    if (!rule || !included || included->rule)
        return;
    included->rule = rule;
    rule->attributes.push_back(included);
}

ODB_DRCAttribute ODB_DRCRule::GetAttribute(const SYS_String& name) const
{
    for (Attribute* attribute : Read<Rule>(*this).attributes)
        if (attribute->ownName == name)
            return ODB_DRCAttribute(attribute);
    return {};
}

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
    // The finding's own kind chooses the list, as in AddError, and not which of the two methods is
    // called.
    AddFinding(Find<Rule>(*this), Find<Finding>(error));
}

void ODB_DRCRule::ClearValidationErrors() const
{
    ClearFindings(*this, FINDING_VALIDATION_ERROR);
}

ODB_DRCAttribute ODB_DRCAttribute::Create(const SYS_String& name)
{
    Attribute* attribute = CreateIn(&Store::attributes);
    if (attribute)
        attribute->Rename(name);
    return ODB_DRCAttribute(attribute);
}

SYS_String ODB_DRCAttribute::GetValue() const
{
    return Read<Attribute>(*this).value;
}

void ODB_DRCAttribute::SetValue(const SYS_String& value) const
{
    Write<Attribute>(*this, &Attribute::value, value);
}

iDRCAttributeUserData* ODB_DRCAttribute::GetUserData() const
{
    return Read<Attribute>(*this).userData.data.get();
}

// Takes ownership and destroys the data that was there before; null just clears it. Pointers
// obtained earlier from GetUserData end with the old data.
void ODB_DRCAttribute::SetUserData(std::unique_ptr<iDRCAttributeUserData> data) const
{
    if (Attribute* attribute = Find<Attribute>(*this))
        attribute->userData.data = std::move(data);
}

ODB_DRCPinPowerReference ODB_DRCPinPowerReference::Create(const ODB_DRCPin& signalPin)
{
    PinReference* reference = signalPin ? CreateIn(&Store::pinReferences) : nullptr;
    if (reference)
    {
        reference->store = DefaultStore();
        reference->signalPin = Find<Pin>(signalPin);
    }
    return ODB_DRCPinPowerReference(reference);
}

void ODB_DRCPinPowerReference::Delete() const
{
    if (PinReference* reference = Find<PinReference>(*this))
        reference->store->pinReferences.Delete(*reference);
}

ODB_DRCPin ODB_DRCPinPowerReference::GetSignalPin() const
{
    return ODB_DRCPin(Read<PinReference>(*this).signalPin);
}

bool ODB_DRCPinPowerReference::IsUserConfirmed() const
{
    return Read<PinReference>(*this).userConfirmed;
}

void ODB_DRCPinPowerReference::SetUserConfirmedValue(bool confirmed) const
{
    Write<PinReference>(*this, &PinReference::userConfirmed, confirmed);
}

bool ODB_DRCPinPowerReference::GetNextPowerHighReferencePin(ODB_DRCPin& pin) const
{
    return Step<Pin>(pin, Read<PinReference>(*this).high);
}

void ODB_DRCPinPowerReference::IncludePowerHighReferencePin(const ODB_DRCPin& pin) const
{
    // The set ignores null and a pin that it already has. High and low are separate sets, so
    // including a pin here does not take it out of the other.
    if (PinReference* reference = Find<PinReference>(*this))
        reference->high.Add(Find<Pin>(pin));
}

void ODB_DRCPinPowerReference::ExcludePowerHighReferencePin(const ODB_DRCPin& pin) const
{
    if (PinReference* reference = Find<PinReference>(*this))
        reference->high.Remove(Find<Pin>(pin));
}

bool ODB_DRCPinPowerReference::GetNextPowerLowReferencePin(ODB_DRCPin& pin) const
{
    return Step<Pin>(pin, Read<PinReference>(*this).low);
}

void ODB_DRCPinPowerReference::IncludePowerLowReferencePin(const ODB_DRCPin& pin) const
{
    if (PinReference* reference = Find<PinReference>(*this))
        reference->low.Add(Find<Pin>(pin));
}

void ODB_DRCPinPowerReference::ExcludePowerLowReferencePin(const ODB_DRCPin& pin) const
{
    if (PinReference* reference = Find<PinReference>(*this))
        reference->low.Remove(Find<Pin>(pin));
}

template <class Self, class Type>
Self SDB_DRCFinding<Self, Type>::Create()
{
    Finding* finding = CreateIn(&Store::findings);
    if (finding)
    {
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

// Walks the findings of this kind through the rules in their order. An empty handle has no rule,
// so the walk begins at the first one. With one error in rule 1, none in rule 2 and one in rule 3,
// stepping from the first error runs out in rules 1 and 2 and stops in rule 3.
template <class Self, class Type>
bool SDB_DRCFinding<Self, Type>::GetNext()
{
    Self& self = static_cast<Self&>(*this);
    // The rule is read before stepping, since a failed Step takes the handle off its finding. The
    // loop counts on the handle being empty then, so that the next list is entered at its first
    // item.
    ODB_DRCRule rule = GetRule();
    while (!Step<Finding>(self, FindingsOf(rule, kKindOf<Self>)) && rule.GetNext())
    {}
    return self.IsValid();
}

template <class Self, class Type>
int SDB_DRCFinding<Self, Type>::GetID() const
{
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

// The member templates are defined in this .cpp, so other translation units depend on the
// instantiations listed here.
template class SDB_DRCFinding<ODB_DRCError, eDRCErrorType>;
template class SDB_DRCFinding<ODB_DRCValidationError, eDRCValidationError>;

bool ODB_DRCError::IsPositioned() const
{
    return Read<Finding>(*this).position.has_value();
}

SYS_Point ODB_DRCError::GetPosition() const
{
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
    return IsFirstOrSecond(index) ? Read<Finding>(*this).layers[index] : -1;
}

void ODB_DRCError::SetLayer(int stackupIndex, int index) const
{
    // The array has two entries and the result of Find is dereferenced unchecked, so both
    // conditions are needed. A bad index or a stale handle changes nothing.
    if (IsValid() && IsFirstOrSecond(index))
        Find<Finding>(*this)->layers[index] = stackupIndex;
}

ODB_DRCArea ODB_DRCError::GetArea(int index) const
{
    return ODB_DRCArea(IsFirstOrSecond(index) ? Read<Finding>(*this).areas[index] : nullptr);
}

void ODB_DRCError::SetArea(const ODB_DRCArea& area, int index) const
{
    if (IsValid() && IsFirstOrSecond(index))
        Find<Finding>(*this)->areas[index] = Find<Area>(area);
}
