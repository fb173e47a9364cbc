#pragma once
// Name tables for reading and writing the calculation record and the fertiliser settings by field
// name (the command-line mode's JSON). The record's fields come from TfBerekenVelden; this adds
// which of them are inputs, and the settings' own table.
#include <string_view>
#include <variant>
#include <vector>

class TfBereken;
struct Instellingen;

template <class T>
struct TVeld {
    const char* naam;
    std::variant<double T::*, int T::*, bool T::*> lid;
    bool invoer = true; // written by the transfer from the screens and settings, not by a run
};

using TRecordVeld = TVeld<TfBereken>;
using TInstellingVeld = TVeld<Instellingen>;

// Every field of the record: the floating-point fields, then the Booleans, then the integers.
const std::vector<TRecordVeld>& RecordVelden();
// Every settings field, in declaration order.
const std::vector<TInstellingVeld>& InstellingVelden();

// The field with exactly that name; nullptr when there is none.
const TRecordVeld* ZoekRecordVeld(std::string_view naam);
const TInstellingVeld* ZoekInstellingVeld(std::string_view naam);

// X(name, type) for every field of Instellingen; a test checks that the list covers the struct.
#define MESTSTOF_INSTELLINGVELDEN(X) \
    X(iGetVandrel, int) \
    X(iGetSporen_VLB_groep, int) \
    X(iGetMangaan_EDTA_Keuze, int) \
    X(iGetZink_EDTA_Keuze, int) \
    X(dSalpeterFactor, double) \
    X(iSalpeterMultiplier, int) \
    X(iKaliVerdeling, int) \
    X(iGetFosforzuur, int) \
    X(iGetKalksalpeter, int) \
    X(iGetKaliumsulfaat, int) \
    X(iGetKalisalpeter, int) \
    X(iGetMonokalifosfaat, int) \
    X(iGetBitterzout, int) \
    X(iGetMAP, int) \
    X(iGetBitterzout_Keuze_VLB, int) \
    X(iGetKalimetasilicaat_Keuze, int) \
    X(iGetKaliMeststoffen_Keuze, int) \
    X(iGetSalpeter_Keuze, int) \
    X(iGetFosforzuur_Keuze, int) \
    X(iGetIJzerchelaat_Keuze_VLB, int) \
    X(iGetIJzerchelaat_Keuze_VAST, int) \
    X(iGetUreum_Keuze, int) \
    X(iGetMultiSpor_Keuze, int) \
    X(iGetZinkSporen_Keuze, int) \
    X(iGetMagnesiumNitraat_AB, int) \
    X(iGetMangaan_AB, int) \
    X(iGetZink_AB, int) \
    X(iGetBorax_AB, int) \
    X(iGetKoper_AB, int) \
    X(iGetNatrium_AB, int) \
    X(iGetMangaan_VLB, int) \
    X(iGetZink_VLB, int) \
    X(iGetBorax_VLB, int) \
    X(iGetKoper_VLB, int) \
    X(iGetNatrium_VLB, int) \
    X(iSoortProgramma, int)
