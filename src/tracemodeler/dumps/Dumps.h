#pragma once

#include "tracemodeler/Settings.h"
#include "tracemodeler/graph/NetGraph.h"

#include <ctime>
#include <iosfwd>
#include <string>

// What the dumps describe.
struct cTMDumpedRun
{
    const cTMSettings& settings;
    const NGraph& graph;
    const ODB_DRCHighSpeed& provider;
};

enum eTMReportUnits
{
    REPORT_IN_MILS,
    REPORT_IN_DATABASE_UNITS
};

// Writes a text report and a binary dump when TRACE_MODELER_VWR_EXPORT asks for them, into the folder that
// TRACE_MODELER_DEBUG_PATH names. A file that does not open is skipped.
void WriteDebugDumps(const cTMDumpedRun& run, const std::string& prefix, int runNumber, std::time_t startTime);

void WriteTextReport(const cTMDumpedRun& run, std::time_t startTime, eTMReportUnits units, std::ostream& out);
void WriteBinaryDump(const cTMDumpedRun& run, std::ostream& out);
