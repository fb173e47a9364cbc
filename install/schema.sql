-- Schema of the fertiliser database at version 420 (4.20).
-- Types: DOUBLE (REAL affinity), INTEGER, DATE (stored as 'yyyy-mm-dd' text), BOOLEAN (0/1),
-- TEXT for memo and other text. Crop names are upper case and at most 70 characters.

CREATE TABLE Adres (
    BedrijfsNaam     VARCHAR(60),
    Adres            VARCHAR(60),
    Postcode         VARCHAR(10),
    Woonplaats       VARCHAR(40),
    VersieInteger    INTEGER,
    VersieString     VARCHAR(10),
    IsAccoord        BOOLEAN DEFAULT 0,
    RegistratieDatum DATE
);

CREATE TABLE Gewas (
    Gewasnaam VARCHAR(70) CHECK (length(Gewasnaam) <= 70),
    Datum     DATE
);
CREATE INDEX OpGewasNaam ON Gewas (Gewasnaam);

CREATE TABLE History (
    Db_id        INTEGER PRIMARY KEY AUTOINCREMENT,
    Gewas        VARCHAR(70) CHECK (length(Gewas) <= 70),
    Datum        DATE,
    SchermNummer INTEGER,
    -- value columns
    NO3 DOUBLE, H2PO4 DOUBLE, SO4 DOUBLE, NH4 DOUBLE, K DOUBLE, CA DOUBLE, MG DOUBLE,
    FE DOUBLE, MN DOUBLE, ZN DOUBLE, B DOUBLE, CU DOUBLE, MO DOUBLE,
    CL DOUBLE, SI DOUBLE, EC DOUBLE,
    Mn_EDTA DOUBLE, Zn_EDTA DOUBLE,
    OP DOUBLE,
    BAKGROOTTE INTEGER,
    HCO3 DOUBLE, NA DOUBLE, PH DOUBLE,
    DRAIN DOUBLE, MAXDRAIN DOUBLE,
    BRONWATER DOUBLE, OPPVLWATER DOUBLE, REGENWATER DOUBLE, ECWATER DOUBLE,
    VOORREGELING DOUBLE, VOORREGELING_KEUZE INTEGER,
    Ureum DOUBLE, FeEDDHMA DOUBLE,
    Multispoor INTEGER,
    Opmerking VARCHAR(60),
    OpmerkingVrij TEXT,
    -- settings columns (row SchermNummer 0)
    Vandrel_gebruik INTEGER,
    Sporengroep INTEGER,
    SalpeterFactor DOUBLE,
    SalpeterMultiplier INTEGER,
    KaliVerdeling INTEGER,
    Chloorstof INTEGER,
    Fosforzuur_gebruik INTEGER,
    Kalksalpeter_gebruik INTEGER, Kalisulfaat_gebruik INTEGER, Kalisalpeter_gebruik INTEGER,
    Monokalifosfaat_gebruik INTEGER, Bitterzout_gebruik INTEGER, MAP_gebruik INTEGER,
    BigBagKaliSalpeter INTEGER, BigBagBitterzout INTEGER,
    BigBagKaliSalpeter_grootte INTEGER, BigBagBitterzout_grootte INTEGER,
    AutoBakGrootte INTEGER,
    Salpeter_Keuze INTEGER,
    Fosforzuur_Keuze INTEGER,
    Bitterzout_Keuze_VLB INTEGER,
    Kalimeststoffen_Keuze INTEGER,
    KalimetaSilicaat_Keuze INTEGER,
    IJzermeststof_Keuze_VLB INTEGER,
    ZinkSporen_Keuze INTEGER,
    IJzermeststof_Keuze_VAST INTEGER,
    Ureum_Keuze INTEGER,
    Multispoor_Keuze INTEGER,
    MangnesiumNitr_AB_Keuze INTEGER, Mangaan_AB_Keuze INTEGER, Zink_AB_Keuze INTEGER,
    Borax_AB_Keuze INTEGER, Koper_AB_Keuze INTEGER, Natrium_AB_Keuze INTEGER,
    Mangaan_VLB INTEGER, Zink_VLB INTEGER, Borax_VLB INTEGER, Koper_VLB INTEGER, Natrium_VLB INTEGER,
    Mangaan_EDTA_Keuze INTEGER, Zink_EDTA_Keuze INTEGER
);
-- The working set of a crop is read by crop and date.
CREATE INDEX OpGewasDatum ON History (Gewas, Datum, SchermNummer);

CREATE TABLE Reg (
    NUMMER     INTEGER PRIMARY KEY AUTOINCREMENT,
    DATUM      DATE,
    SOORTGEWAS VARCHAR(70) CHECK (length(SOORTGEWAS) <= 70),
    NO3_ANL DOUBLE, H2PO4_ANL DOUBLE, SO4_ANL DOUBLE, NH4_ANL DOUBLE, K_ANL DOUBLE, CA_ANL DOUBLE,
    MG_ANL DOUBLE, CL_ANL DOUBLE, HCO3_ANL DOUBLE, NA_ANL DOUBLE, FE_ANL DOUBLE, MN_ANL DOUBLE,
    ZN_ANL DOUBLE, B_ANL DOUBLE, CU_ANL DOUBLE, MO_ANL DOUBLE, SI_ANL DOUBLE,
    PH DOUBLE,
    GEMETEN_EC DOUBLE,
    H30 DOUBLE, NO3 DOUBLE, H2PO4 DOUBLE, SO4 DOUBLE, NH4 DOUBLE, K DOUBLE, CA DOUBLE, MG DOUBLE,
    EC DOUBLE, FE DOUBLE, MN DOUBLE, ZN DOUBLE, B DOUBLE, CU DOUBLE, MO DOUBLE, NA DOUBLE,
    CL DOUBLE, SI DOUBLE,
    BLANKO DOUBLE,
    -- a row read from a laboratory's file: its sample number, the laboratory and the import
    MONSTERNUMMER TEXT, LABORATORIUM TEXT, LABIMPORT INTEGER
);
-- NUMMER is the primary key itself; these two keep the index names the program knows.
CREATE UNIQUE INDEX "PRIMARY" ON Reg (NUMMER);
CREATE UNIQUE INDEX NUMMER ON Reg (NUMMER);
CREATE INDEX OpDatum ON Reg (DATUM);
-- The register lists one crop over a date range; crop names compare without regard to case.
CREATE INDEX OpGewasDatumReg ON Reg (upper(SOORTGEWAS), DATUM);
-- The adjustments list one crop in register order.
CREATE INDEX OpGewasReg ON Reg (upper(SOORTGEWAS));
-- The rows of one import, to undo it.
CREATE INDEX OpLabImportReg ON Reg (LABIMPORT);

-- Laboratory analyses read from files: a laboratory's column map under a name (KOPPELING is the
-- map as JSON), one row per import, and the register rows an import replaced (as JSON), so an
-- import can be undone.
CREATE TABLE Labprofiel (
    NAAM         TEXT,
    LABORATORIUM TEXT,
    KOPPELING    TEXT,
    GEWIJZIGD    DATE
);
CREATE TABLE Labimport (
    NUMMER     INTEGER PRIMARY KEY AUTOINCREMENT,
    DATUM      DATE,
    TIJDSTIP   TEXT,
    GEWAS      TEXT,
    BESTAND    TEXT,
    PROFIEL    TEXT,
    OPGESLAGEN INTEGER,
    VERVANGEN  INTEGER,
    ONGEDAAN   INTEGER
);
CREATE TABLE Labvervangen (
    LABIMPORT INTEGER,
    NUMMER    INTEGER,
    RIJ       TEXT
);

CREATE TABLE Strfreg (
    SOORTGEWAS VARCHAR(70) CHECK (length(SOORTGEWAS) <= 70),
    DATUM      DATE,
    NO3_ANL DOUBLE, H2PO4_ANL DOUBLE, SO4_ANL DOUBLE, NH4_ANL DOUBLE, K_ANL DOUBLE, CA_ANL DOUBLE,
    MG_ANL DOUBLE, CL_ANL DOUBLE, HCO3_ANL DOUBLE, NA_ANL DOUBLE, FE_ANL DOUBLE, MN_ANL DOUBLE,
    ZN_ANL DOUBLE, B_ANL DOUBLE, CU_ANL DOUBLE, MO_ANL DOUBLE, SI_ANL DOUBLE,
    PH DOUBLE,
    GEMETEN_EC DOUBLE
);

CREATE TABLE Streef (
    NO3 DOUBLE, H2PO4 DOUBLE, SO4 DOUBLE, NH4 DOUBLE, K DOUBLE, CA DOUBLE, MG DOUBLE,
    CL DOUBLE, SI DOUBLE, FE DOUBLE, MN DOUBLE, ZN DOUBLE, B DOUBLE, CU DOUBLE, MO DOUBLE
);

CREATE TABLE Ctrltab (
    PRODUKT     VARCHAR(10),
    PRODUKTNAAM VARCHAR(30),
    TABEL       INTEGER,
    MIN         DOUBLE,
    MAX         DOUBLE,
    AANPASSING  DOUBLE,
    OMREKENEN   DOUBLE,
    SORTNR      INTEGER
);
CREATE INDEX OpTabelProdukt ON Ctrltab (TABEL, PRODUKT);
-- Display order of the control table: element by element, ranges in order.
CREATE INDEX OpTellerTabel ON Ctrltab (SORTNR, TABEL);

-- Fertiliser products, addressed by their fixed record number RECNO (1, 2, 3 ...).
CREATE TABLE Sg (
    RECNO INTEGER PRIMARY KEY CHECK (RECNO >= 1),
    NAAM  VARCHAR(40),
    KG    DOUBLE,
    SG    DOUBLE,
    IKG   DOUBLE,
    VAST  INTEGER
);

CREATE TABLE Sporen (
    Groepnummer       INTEGER,
    Groepomschrijving VARCHAR(40),
    Nummer            INTEGER,
    Factor            INTEGER,
    Naam              VARCHAR(40)
);
CREATE INDEX OPGROEPNR_NR ON Sporen (Groepnummer, Nummer);

-- Legacy tables; kept because the upgrade of old databases widens their crop column.
CREATE TABLE grafiek (
    SOORTGEWAS VARCHAR(70) CHECK (length(SOORTGEWAS) <= 70)
);
CREATE TABLE Dumgrafiek (
    SOORTGEWAS VARCHAR(70) CHECK (length(SOORTGEWAS) <= 70)
);

-- The product catalogue: per Sg record (NUMMER) its label, density and price in versions valid
-- from GELDIG_VANAF; the calculation uses the newest version not later than a set's date. Label
-- columns are percentages (w/w, or w/v with PER_VOLUME 1); GEHALTE the compound's own content;
-- PRIJSEENHEID 'kg', 'l', 'verpakking' (PRIJS for VERPAKKING kg or litres) or empty (no price);
-- VERBINDING the record whose compound the product has; INSTALLATIE 1 on the installation's rows.
CREATE TABLE Producten (
    NUMMER       INTEGER NOT NULL CHECK (NUMMER >= 1),
    GELDIG_VANAF DATE NOT NULL,
    NAAM         VARCHAR(40) NOT NULL,
    LEVERANCIER  VARCHAR(60),
    VLOEIBAAR    INTEGER NOT NULL CHECK (VLOEIBAAR IN (0, 1)),
    DICHTHEID    DOUBLE NOT NULL,
    PER_VOLUME   INTEGER NOT NULL DEFAULT 0,
    GEHALTE      DOUBLE NOT NULL DEFAULT 0,
    N_NO3        DOUBLE NOT NULL DEFAULT 0,
    N_NH4        DOUBLE NOT NULL DEFAULT 0,
    N_UREUM      DOUBLE NOT NULL DEFAULT 0,
    P            DOUBLE NOT NULL DEFAULT 0,
    P2O5         DOUBLE NOT NULL DEFAULT 0,
    K            DOUBLE NOT NULL DEFAULT 0,
    K2O          DOUBLE NOT NULL DEFAULT 0,
    CA           DOUBLE NOT NULL DEFAULT 0,
    CAO          DOUBLE NOT NULL DEFAULT 0,
    MG           DOUBLE NOT NULL DEFAULT 0,
    MGO          DOUBLE NOT NULL DEFAULT 0,
    S            DOUBLE NOT NULL DEFAULT 0,
    SO3          DOUBLE NOT NULL DEFAULT 0,
    SI           DOUBLE NOT NULL DEFAULT 0,
    SIO2         DOUBLE NOT NULL DEFAULT 0,
    CL           DOUBLE NOT NULL DEFAULT 0,
    NA           DOUBLE NOT NULL DEFAULT 0,
    FE           DOUBLE NOT NULL DEFAULT 0,
    MN           DOUBLE NOT NULL DEFAULT 0,
    ZN           DOUBLE NOT NULL DEFAULT 0,
    B            DOUBLE NOT NULL DEFAULT 0,
    CU           DOUBLE NOT NULL DEFAULT 0,
    MO           DOUBLE NOT NULL DEFAULT 0,
    CHELAAT      VARCHAR(10),
    PRIJSEENHEID VARCHAR(12),
    PRIJS        DOUBLE NOT NULL DEFAULT 0,
    VERPAKKING   DOUBLE NOT NULL DEFAULT 0,
    VERBINDING   INTEGER NOT NULL,
    INSTALLATIE  INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX OpProductDatum ON Producten (NUMMER, GELDIG_VANAF);

-- The free recipe's choice per crop and set (products, priorities, tolerances, limits as JSON).
CREATE TABLE VrijRecept (
    Gewas VARCHAR(70) NOT NULL,
    Datum DATE NOT NULL,
    Keuze TEXT NOT NULL,
    PRIMARY KEY (Gewas, Datum)
);

-- The program's own one-time steps that are done (SQLite's user_version): 1 = every set stores its
-- trace group (Sporengroep), as every set of an installation does; 2 = table Producten is there;
-- 3 = the tables and columns of the laboratory import (storage/LabSchema.h); 4 = table VrijRecept
-- exists.
PRAGMA user_version = 4;
