#pragma once

#include "host/BoardHandles.h"

#include <memory>

// Rules with their attributes and findings.

enum eDRCErrorType : int
{
    DRCERR_AREA_OUTLINE = 3,
    DRCERR_AREA_GAP = 4,
    DRCERR_AREA_CUTOUT = 5,
    DRCERR_PLANE_BYPASS = 7,
    DRCERR_COMMON_MODE = 9,
    DRCERR_UNCOUPLED_LENGTH = 10,
    DRCERR_DIFF_POWER_PIN_BYPASS = 11,
    DRCERR_DIFF_PATH_BYPASS = 12
};

enum eDRCValidationError : int
{
    DRCVAL_BOARD_PLANES = 2,
    DRCVAL_ENET_INCOMPLETE = 3,
    DRCVAL_UNROUTED = 4,
    DRCVAL_POWER_SUPPLY_NET = 5,
    DRCVAL_NO_POWER_REFERENCE = 6,
    DRCVAL_NOT_DIFFERENTIAL = 7,
    DRCVAL_NO_CONTROL_FILE = 8,
    DRCVAL_BAD_CONTROL_FILE = 9
};

class ODB_DRCRule : public SDB_Handle<ODB_DRCRule>
{
public:
    using SDB_Handle::SDB_Handle;

    static ODB_DRCRule Create();
    static long GetObjectCount();

    // With its attributes and findings.
    void Delete() const;

    bool GetNext();

    int GetID() const;
    void SetName(const SYS_String& name) const;
    int GetRuleType() const;
    void SetRuleType(int type) const;

    bool IsEnabled() const;
    void Enable(bool enabled) const;
    bool IsVerified() const;
    void SetVerified(bool verified) const;
    bool IsDone() const;
    void SetDone(bool done) const;

    // Of eDoneStatus: for the whole rule, a net that it lists itself, one of its classes, and a net of that class.
    int GetDoneStatus() const;
    int GetDoneStatus(const ODB_DRCNet& net) const;
    int GetDoneStatus(const ODB_DRCNetClass& netClass) const;
    int GetDoneStatus(const ODB_DRCNetClass& netClass, const ODB_DRCNet& net) const;

    void Include(const ODB_DRCAttribute& attribute) const;
    ODB_DRCAttribute GetAttribute(const SYS_String& name) const;

    bool GetNextNet(ODB_DRCNet& net) const;
    long GetNetCount() const;
    void IncludeNet(const ODB_DRCNet& net) const;
    void ExcludeNet(const ODB_DRCNet& net) const;
    bool IsNetEnabled(const ODB_DRCNet& net) const;
    void EnableNet(const ODB_DRCNet& net, bool enabled) const;

    bool GetNextNetClass(ODB_DRCNetClass& netClass) const;
    long GetNetClassCount() const;
    void IncludeNetClass(const ODB_DRCNetClass& netClass) const;
    void ExcludeNetClass(const ODB_DRCNetClass& netClass) const;
    bool IsNetClassEnabled(const ODB_DRCNetClass& netClass) const;
    void EnableNetClass(const ODB_DRCNetClass& netClass, bool enabled) const;

    // The enabled nets and the nets of the enabled classes, each once.
    SCC_Array<ODB_DRCNet> CreateRuleActiveNetsList() const;
    // Of the enabled nets that the rule lists itself.
    AssociatedNets SearchAssociatedNets() const;
    // In hertz: the highest of the rule's nets, and 1e9 when none has one.
    double DefineRuleKneeFrequency_i() const;

    bool GetNextError(ODB_DRCError& error) const;
    long GetErrorCount() const;
    void AddError(const ODB_DRCError& error) const;
    void ClearErrors() const;

    bool GetNextValidationError(ODB_DRCValidationError& error) const;
    long GetValidationErrorCount() const;
    void AddValidationError(const ODB_DRCValidationError& error) const;
    void ClearValidationErrors() const;
};

// What the module keeps in an attribute. It is deleted with the attribute.
class iDRCAttributeUserData
{
public:
    virtual ~iDRCAttributeUserData() = default;

    // The database takes a copy at a checkpoint, to undo what is changed in place.
    virtual std::unique_ptr<iDRCAttributeUserData> Clone() const = 0;
};

class ODB_DRCAttribute : public SDB_Handle<ODB_DRCAttribute>
{
public:
    using SDB_Handle::SDB_Handle;

    static ODB_DRCAttribute Create(const SYS_String& name);

    SYS_String GetValue() const;
    void SetValue(const SYS_String& value) const;

    // Not to be kept across an undo.
    iDRCAttributeUserData* GetUserData() const;
    void SetUserData(std::unique_ptr<iDRCAttributeUserData> data) const;
};

// A signal pin with the supply pins through which its return current enters the component.
class ODB_DRCPinPowerReference : public SDB_Handle<ODB_DRCPinPowerReference>
{
public:
    using SDB_Handle::SDB_Handle;

    static ODB_DRCPinPowerReference Create(const ODB_DRCPin& signalPin);

    void Delete() const;

    ODB_DRCPin GetSignalPin() const;
    bool IsUserConfirmed() const;
    void SetUserConfirmedValue(bool confirmed) const;

    bool GetNextPowerHighReferencePin(ODB_DRCPin& pin) const;
    void IncludePowerHighReferencePin(const ODB_DRCPin& pin) const;
    void ExcludePowerHighReferencePin(const ODB_DRCPin& pin) const;

    bool GetNextPowerLowReferencePin(ODB_DRCPin& pin) const;
    void IncludePowerLowReferencePin(const ODB_DRCPin& pin) const;
    void ExcludePowerLowReferencePin(const ODB_DRCPin& pin) const;
};

// What errors and validation errors have in common. A finding's name is its description.
template <class Self, class Type>
class SDB_DRCFinding : public SDB_Handle<Self>
{
public:
    using SDB_Handle<Self>::SDB_Handle;

    static Self Create();

    void Delete() const;

    // Over the findings of this kind of all rules.
    bool GetNext();

    int GetID() const;
    void SetID(int id) const;
    Type GetType() const;
    void SetType(Type type) const;
    void SetName(const SYS_String& description) const;

    ODB_DRCRule GetRule() const;
    ODB_DRCNet GetNet() const;
    void SetNet(const ODB_DRCNet& net) const;
    ODB_DRCNetClass GetNetClass() const;
    void SetNetClass(const ODB_DRCNetClass& netClass) const;
};

// A violation of a rule. A new one has no position.
class ODB_DRCError : public SDB_DRCFinding<ODB_DRCError, eDRCErrorType>
{
public:
    using SDB_DRCFinding::SDB_DRCFinding;

    bool IsPositioned() const;
    SYS_Point GetPosition() const;
    // Also marks the error as positioned.
    void SetPosition(SYS_Point position) const;

    bool IsHidden() const;
    void SetHidden(bool hidden) const;

    // An error can name two layers, by their stack-up indexes (-1: none), and two areas; `index` is 0 or 1.
    int GetLayer(int index) const;
    void SetLayer(int stackupIndex, int index) const;
    ODB_DRCArea GetArea(int index) const;
    void SetArea(const ODB_DRCArea& area, int index) const;
};

// A reason why a rule cannot be run, or could not be run in full.
class ODB_DRCValidationError : public SDB_DRCFinding<ODB_DRCValidationError, eDRCValidationError>
{
public:
    using SDB_DRCFinding::SDB_DRCFinding;
};
