#pragma once
// Checks of the ranges of the control table, shown under its grid. Nothing is refused: the table
// is stored as entered, but ranges that do not fit are named.
#include <QStringList>
#include <vector>

#include "Aanpassingen.h"

// One Dutch line per fault, per element in order of first appearance: a MAX below its MIN, a
// missing range number, a range whose MIN is not the previous MAX + 0,01.
QStringList ControleerBereiken(const std::vector<CtrlRegel>& regels);
