#include "host/RuleHandles.h"

#include "boarddb/handles/Access.h"

using namespace boarddb;

ODB_DRCRule ODB_DRCRule::Create()
{
    Rule* rule = CreateIn(&Store::rules);
    if (rule)
    {
        rule->store = DefaultStore();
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
