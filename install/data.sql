-- What a fresh installation brings. Loaded after schema.sql into an empty database.
-- KG derivation (see each Sg row): an amount a is mmol/l of the dosed unit (µmol/l for trace
-- products); for 100 m3 of drip water the product needed is KG * a kg (g for trace products),
-- so KG = M / (10 * w) with M the g/mol of compound per dosed unit and w its mass fraction in the
-- product. Litres = KG * a / SG. SG in kg/l at 20 °C; solids carry SG 1.0. IKG carries KG for
-- solid products and 0 for liquids, as the upgrade does for the rows it adds.
-- The liquid iron chelates (rows 11 and 42) are recipe lines in litres although iron is dosed in
-- µmol/l, so their KG is in kg, not g: otherwise the tank would show millilitres as litres.

INSERT INTO Adres (BedrijfsNaam, Adres, Postcode, Woonplaats, VersieInteger, VersieString, IsAccoord, RegistratieDatum)
VALUES ('Kwekerij De Proefkas', 'Glasweg 12', '2671 ZZ', 'Kassendorp', 420, '4.20', 0, NULL);

-- Fertiliser products. RECNO is fixed: the calculation and the settings address rows by number.
INSERT INTO Sg (RECNO, NAAM, KG, SG, IKG, VAST) VALUES
 (1,  'Salpeterzuur 38%',             16.582, 1.233, 0,      0), -- HNO3 63.013 / (10 * 0.38); per mmol NO3 (= H)
 (2,  'Fosforzuur 59%',               16.609, 1.416, 0,      0), -- H3PO4 97.995 / (10 * 0.59); per mmol H2PO4 (first H)
 (3,  'Zwavelzuur 38%',               25.808, 1.286, 0,      0), -- H2SO4 98.079 / (10 * 0.38); per mmol SO4
 (4,  'Kaliumbicarbonaat vast',       10.011, 1.0,   10.011, 1), -- KHCO3 100.115 / (10 * 1.0); per mmol K
 (5,  'Magnesiumnitraat vlb',         42.375, 1.311, 0,      0), -- Mg(NO3)2 148.31 / (10 * 0.35); per mmol Mg
 (6,  'Ammoniumnitraat vlb',          15.563, 1.233, 0,      0), -- NH4NO3 80.043 / (10 * 0.514); per mmol NH4
 (7,  'Kalksalpeter vlb',             32.817, 1.484, 0,      0), -- Ca(NO3)2 164.09 / (10 * 0.50); per mmol Ca
 (8,  'Calciumchloride vlb',          31.708, 1.337, 0,      0), -- CaCl2 110.98 / (10 * 0.35); per mmol CaCl2
 (9,  'Kaliumchloride vlb',           37.274, 1.133, 0,      0), -- KCl 74.551 / (10 * 0.20); per mmol KCl
 (10, 'Kalimetasilicaat 50%',         30.856, 1.58,  0,      0), -- K2SiO3 154.28 / (10 * 0.50); per mmol Si; SG estimated
 (11, 'IJzerchelaat DTPA 3% Corvane', 0.18615, 1.2,  0,      0), -- Fe 55.845 / (10 * 0.030) = 186.15 g, as kg: 0.18615; per µmol Fe; SG estimated
 (12, 'Kaliloog vlb',                 11.221, 1.512, 0,      0), -- KOH 56.106 / (10 * 0.50); per mmol K
 (13, 'M.A.P. vlb',                   57.513, 1.11,  0,      0), -- NH4H2PO4 115.03 / (10 * 0.20); per mmol NH4H2PO4; SG estimated
 (14, 'Kalisalpeter vast',            10.11,  1.0,   10.11,  1), -- KNO3 101.10 / (10 * 1.0); per mmol K (= NO3)
 (15, 'Monokalifosfaat vast',         13.608, 1.0,   13.608, 1), -- KH2PO4 136.09 / (10 * 1.0); per mmol H2PO4
 (16, 'Kaliumsulfaat vast',           17.425, 1.0,   17.425, 1), -- K2SO4 174.26 / (10 * 1.0); per mmol SO4
 (17, 'Bitterzout vast',              24.6,   1.0,   24.6,   1), -- MgSO4.7H2O 246.47 / 10 = 24.65, kept at the fixed 24.6; per mmol Mg
 (18, 'Kalksalpeter vast',            21.612, 1.0,   21.612, 1), -- 5Ca(NO3)2.NH4NO3.10H2O 1080.6 / 5 Ca = 216.12 / 10; per mmol Ca
 (19, 'Calciumchloride vast',         14.701, 1.0,   14.701, 1), -- CaCl2.2H2O 147.01 / (10 * 1.0); per mmol CaCl2
 (20, 'Kaliumchloride vast',          7.455,  1.0,   7.455,  1), -- KCl 74.551 / (10 * 1.0); per mmol KCl
 (21, 'M.A.P. vast',                  11.503, 1.0,   11.503, 1), -- NH4H2PO4 115.03 / (10 * 1.0); per mmol NH4H2PO4
 (22, 'Mangaansulfaat',               16.901, 1.0,   16.901, 1), -- MnSO4.H2O 169.01 / 10; g per µmol Mn
 (23, 'Zinksulfaat 24%',              27.242, 1.0,   27.242, 1), -- Zn 65.38 / (10 * 0.24); g per µmol Zn
 (24, 'Borax',                        9.534,  1.0,   9.534,  1), -- Na2B4O7.10H2O 381.37 / 4 B = 95.34 / 10; g per µmol B
 (25, 'Kopersulfaat',                 24.968, 1.0,   24.968, 1), -- CuSO4.5H2O 249.69 / 10; g per µmol Cu
 (26, 'Natriummolybdaat',             24.196, 1.0,   24.196, 1), -- Na2MoO4.2H2O 241.95 / 10; g per µmol Mo
 (27, 'Bitterzout 43%',               57.318, 1.231, 0,      0), -- 43% MgSO4.7H2O = 21.0% MgSO4: 120.37 / (10 * 0.21); per mmol Mg
 (28, 'Kalimetasilicaat 35%',         44.079, 1.38,  0,      0), -- K2SiO3 154.28 / (10 * 0.35); per mmol Si; SG estimated
 (29, 'IJzerchelaat EDDHA 6%',        93.075, 1.0,   93.075, 1), -- Fe 55.845 / (10 * 0.06); g per µmol Fe
 (30, 'IJzerchelaat EDTA 13%',        42.958, 1.0,   42.958, 1), -- Fe 55.845 / (10 * 0.13); g per µmol Fe
 (31, 'Vandrel vlb',                  47.314, 1.42,  0,      0), -- 0-15-23 solution, 2.1135 mol P/kg: 1000 / 2.1135 = 473.14 g per mol P, / 10; SG estimated
 (32, 'Magnesiumnitraat vast',        25.64,  1.0,   25.64,  1), -- Mg(NO3)2.6H2O 256.41 / 10; per mmol Mg
 (33, 'Ammoniumsulfaat vast',         13.213, 1.0,   13.213, 1), -- (NH4)2SO4 132.14 / 10; per mmol SO4
 (34, 'Natriumoctaboraat 20,5% B',    5.273,  1.0,   5.273,  1), -- B 10.81 / (10 * 0.205); g per µmol B
 (35, 'Koper EDTA 14%',               45.39,  1.0,   45.39,  1), -- Cu 63.546 / (10 * 0.14); g per µmol Cu
 (36, 'Fosforzuur 85%',               11.529, 1.689, 0,      0), -- H3PO4 97.995 / (10 * 0.85); per mmol H2PO4
 (37, 'Salpeterzuur 53%',             11.889, 1.328, 0,      0), -- HNO3 63.013 / (10 * 0.53); per mmol NO3
 (38, 'Salpeterzuur 60%',             10.502, 1.367, 0,      0), -- HNO3 63.013 / (10 * 0.60); per mmol NO3
 (39, 'Salpeterzuur 69%',             9.132,  1.406, 0,      0), -- HNO3 63.013 / (10 * 0.69); per mmol NO3
 (40, 'Fosforzuur 75%',               13.066, 1.576, 0,      0), -- H3PO4 97.995 / (10 * 0.75); per mmol H2PO4
 (41, 'Kalicarbonaat vlb',            13.706, 1.54,  0,      0), -- fixed 13.706: K2CO3 138.21 / 2 K = 69.1 / (10 * 0.504); per mmol K
 (42, 'IJzerchelaat DTPA 6% Corvane', 0.093075, 1.28, 0,     0), -- Fe 55.845 / (10 * 0.06) = 93.075 g, as kg: 0.093075; per µmol Fe; SG estimated
 (43, 'Zinksulfaat 35%',              18.68,  1.0,   18.68,  1), -- ZnSO4.H2O, Zn 65.38 / (10 * 0.35); g per µmol Zn
 (44, 'Bitterzout 37%',               66.3,   1.19,  0,      0), -- fixed 66.3: 37% MgSO4.7H2O = 18.1% MgSO4, 120.37 / (10 * 0.181) = 66.5; per mmol Mg
 (45, 'Mangaan EDTA 13%',             42.37,  1.0,   42.37,  1), -- fixed 42.37: Mn 54.938 / (10 * 0.13) = 42.26; g per µmol Mn
 (46, 'Zink EDTA 9%',                 72.46,  1.0,   72.46,  1); -- fixed 72.46: Zn 65.38 / (10 * 0.09) = 72.64; g per µmol Zn

-- The product catalogue: the label of every Sg row above as a grower would read it, valid from
-- 2000-01-01 (before any scheme). Each label is the compound of the row (calc/ProductSamenstelling)
-- at the mass fraction its KG gives, w = M / (10 * KG) (kg-scaled rows: M / (10 000 * KG)), in
-- the oxide forms labels use for P, K, Ca, Mg, S and Si (calc/Etiket.cpp holds the factors),
-- rounded to 3 decimals; KG = M / (10 * w) from that label gives the row's KG back within 0,03 %.
-- Liquids carry the row's SG as their density. No prices: the grower enters their own.
INSERT INTO Producten (NUMMER, GELDIG_VANAF, NAAM, LEVERANCIER, VLOEIBAAR, DICHTHEID, PER_VOLUME, GEHALTE, N_NO3, N_NH4, N_UREUM, P, P2O5, K, K2O, CA, CAO, MG, MGO, S, SO3, SI, SIO2, CL, NA, FE, MN, ZN, B, CU, MO, CHELAAT, PRIJSEENHEID, PRIJS, VERPAKKING, VERBINDING, INSTALLATIE) VALUES
 (1, '2000-01-01', 'Salpeterzuur 38%', '', 1, 1.233, 0, 0, 8.447, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 1, 1), -- N-NO3 8.447
 (2, '2000-01-01', 'Fosforzuur 59%', '', 1, 1.416, 0, 0, 0, 0, 0, 0, 42.731, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 2, 1), -- P2O5 42.731
 (3, '2000-01-01', 'Zwavelzuur 38%', '', 1, 1.286, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31.02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 3, 1), -- SO3 31.020
 (4, '2000-01-01', 'Kaliumbicarbonaat vast', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 47.046, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 4, 1), -- K2O 47.046
 (5, '2000-01-01', 'Magnesiumnitraat vlb', '', 1, 1.311, 0, 0, 6.611, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9.511, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 5, 1), -- N-NO3 6.611 MgO 9.511
 (6, '2000-01-01', 'Ammoniumnitraat vlb', '', 1, 1.233, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 6, 1), -- N-NO3 9.000 N-NH4 9.000
 (7, '2000-01-01', 'Kalksalpeter vlb', '', 1, 1.484, 0, 0, 8.536, 0, 0, 0, 0, 0, 0, 0, 17.088, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 7, 1), -- N-NO3 8.536 CaO 17.088
 (8, '2000-01-01', 'Calciumchloride vlb', '', 1, 1.337, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 17.685, 0, 0, 0, 0, 0, 0, 22.36, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 8, 1), -- CaO 17.685 Cl 22.360
 (9, '2000-01-01', 'Kaliumchloride vlb', '', 1, 1.133, 0, 0, 0, 0, 0, 0, 0, 0, 12.635, 0, 0, 0, 0, 0, 0, 0, 0, 9.511, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 9, 1), -- K2O 12.635 Cl 9.511
 (10, '2000-01-01', 'Kalimetasilicaat 50%', '', 1, 1.58, 0, 0, 0, 0, 0, 0, 0, 0, 30.527, 0, 0, 0, 0, 0, 0, 0, 19.472, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 10, 1), -- K2O 30.527 SiO2 19.472
 (11, '2000-01-01', 'IJzerchelaat DTPA 3% Corvane', '', 1, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 'DTPA', '', 0, 0, 11, 1), -- Fe 3.000
 (12, '2000-01-01', 'Kaliloog vlb', '', 1, 1.512, 0, 0, 0, 0, 0, 0, 0, 0, 41.973, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 12, 1), -- K2O 41.973
 (13, '2000-01-01', 'M.A.P. vlb', '', 1, 1.11, 0, 0, 0, 2.435, 0, 0, 12.34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 13, 1), -- N-NH4 2.435 P2O5 12.340
 (14, '2000-01-01', 'Kalisalpeter vast', '', 0, 1, 0, 0, 13.855, 0, 0, 0, 0, 0, 46.585, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 14, 1), -- N-NO3 13.855 K2O 46.585
 (15, '2000-01-01', 'Monokalifosfaat vast', '', 0, 1, 0, 0, 0, 0, 0, 0, 52.154, 0, 34.61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 15, 1), -- P2O5 52.154 K2O 34.610
 (16, '2000-01-01', 'Kaliumsulfaat vast', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 54.057, 0, 0, 0, 0, 0, 45.944, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 16, 1), -- K2O 54.057 SO3 45.944
 (17, '2000-01-01', 'Bitterzout vast', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16.384, 0, 32.543, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 17, 1), -- MgO 16.384 SO3 32.543
 (18, '2000-01-01', 'Kalksalpeter vast', '', 0, 1, 0, 0, 14.258, 1.296, 0, 0, 0, 0, 0, 0, 25.947, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 18, 1), -- N-NO3 14.258 N-NH4 1.296 CaO 25.947
 (19, '2000-01-01', 'Calciumchloride vast', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 38.145, 0, 0, 0, 0, 0, 0, 48.228, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 19, 1), -- CaO 38.145 Cl 48.228
 (20, '2000-01-01', 'Kaliumchloride vast', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 63.176, 0, 0, 0, 0, 0, 0, 0, 0, 47.552, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 20, 1), -- K2O 63.176 Cl 47.552
 (21, '2000-01-01', 'M.A.P. vast', '', 0, 1, 0, 0, 0, 12.177, 0, 0, 61.698, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 21, 1), -- N-NH4 12.177 P2O5 61.698
 (22, '2000-01-01', 'Mangaansulfaat', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 47.368, 0, 0, 0, 0, 0, 32.506, 0, 0, 0, 0, '', '', 0, 0, 22, 1), -- SO3 47.368 Mn 32.506
 (23, '2000-01-01', 'Zinksulfaat 24%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29.387, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, '', '', 0, 0, 23, 1), -- SO3 29.387 Zn 24.000
 (24, '2000-01-01', 'Borax', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.057, 0, 0, 0, 11.338, 0, 0, '', '', 0, 0, 24, 1), -- Na 12.057 B 11.338
 (25, '2000-01-01', 'Kopersulfaat', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32.064, 0, 0, 0, 0, 0, 0, 0, 0, 25.451, 0, '', '', 0, 0, 25, 1), -- SO3 32.064 Cu 25.451
 (26, '2000-01-01', 'Natriummolybdaat', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19.003, 0, 0, 0, 0, 0, 39.655, '', '', 0, 0, 26, 1), -- Na 19.003 Mo 39.655
 (27, '2000-01-01', 'Bitterzout 43%', '', 1, 1.231, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7.032, 0, 13.967, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 27, 1), -- MgO 7.032 SO3 13.967
 (28, '2000-01-01', 'Kalimetasilicaat 35%', '', 1, 1.38, 0, 0, 0, 0, 0, 0, 0, 0, 21.37, 0, 0, 0, 0, 0, 0, 0, 13.631, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 28, 1), -- K2O 21.370 SiO2 13.631
 (29, '2000-01-01', 'IJzerchelaat EDDHA 6%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 'EDDHA', '', 0, 0, 29, 1), -- Fe 6.000
 (30, '2000-01-01', 'IJzerchelaat EDTA 13%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0, 0, 0, 'EDTA', '', 0, 0, 30, 1), -- Fe 13.000
 (31, '2000-01-01', 'Vandrel vlb', '', 1, 1.42, 0, 0, 0, 0, 0, 0, 15, 0, 22.895, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 31, 1), -- P2O5 15.000 K2O 22.895
 (32, '2000-01-01', 'Magnesiumnitraat vast', '', 0, 1, 0, 0, 10.926, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15.719, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 32, 1), -- N-NO3 10.926 MgO 15.719
 (33, '2000-01-01', 'Ammoniumsulfaat vast', '', 0, 1, 0, 0, 0, 21.202, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60.59, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 33, 1), -- N-NH4 21.202 SO3 60.590
 (34, '2000-01-01', 'Natriumoctaboraat 20,5% B', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10.9, 0, 0, 0, 20.501, 0, 0, '', '', 0, 0, 34, 1), -- Na 10.900 B 20.501
 (35, '2000-01-01', 'Koper EDTA 14%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 0, 'EDTA', '', 0, 0, 35, 1), -- Cu 14.000
 (36, '2000-01-01', 'Fosforzuur 85%', '', 1, 1.689, 0, 0, 0, 0, 0, 0, 61.559, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 36, 1), -- P2O5 61.559
 (37, '2000-01-01', 'Salpeterzuur 53%', '', 1, 1.328, 0, 0, 11.781, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 37, 1), -- N-NO3 11.781
 (38, '2000-01-01', 'Salpeterzuur 60%', '', 1, 1.367, 0, 0, 13.337, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 38, 1), -- N-NO3 13.337
 (39, '2000-01-01', 'Salpeterzuur 69%', '', 1, 1.406, 0, 0, 15.338, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 39, 1), -- N-NO3 15.338
 (40, '2000-01-01', 'Fosforzuur 75%', '', 1, 1.576, 0, 0, 0, 0, 0, 0, 54.318, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 40, 1), -- P2O5 54.318
 (41, '2000-01-01', 'Kalicarbonaat vlb', '', 1, 1.54, 0, 0, 0, 0, 0, 0, 0, 0, 34.363, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 41, 1), -- K2O 34.363
 (42, '2000-01-01', 'IJzerchelaat DTPA 6% Corvane', '', 1, 1.28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 'DTPA', '', 0, 0, 42, 1), -- Fe 6.000
 (43, '2000-01-01', 'Zinksulfaat 35%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42.857, 0, 0, 0, 0, 0, 0, 35, 0, 0, 0, '', '', 0, 0, 43, 1), -- SO3 42.857 Zn 35.000
 (44, '2000-01-01', 'Bitterzout 37%', '', 1, 1.19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6.079, 0, 12.075, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0, 44, 1), -- MgO 6.079 SO3 12.075
 (45, '2000-01-01', 'Mangaan EDTA 13%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.966, 0, 0, 0, 0, 'EDTA', '', 0, 0, 45, 1), -- Mn 12.966
 (46, '2000-01-01', 'Zink EDTA 9%', '', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9.023, 0, 0, 0, 'EDTA', '', 0, 0, 46, 1); -- Zn 9.023

-- Liquid trace products per group. Factor: ml of product per 100 g of the trace salt it replaces
-- (ml = g * Factor / 100), so a product with less of the element per litre has a higher factor.
-- Group 1 is the house range (first choice in the list); group 3 is an old range no longer offered.
INSERT INTO Sporen (Groepnummer, Groepomschrijving, Nummer, Factor, Naam) VALUES
 (1, 'Van Osdana', 1, 200,  'Osdana Borium 5,6%'),     -- 100 g borax = 11.3 g B; at 56 g B/l: 0.20 l
 (1, 'Van Osdana', 2, 500,  'Osdana Mangaan 6,5%'),    -- 100 g MnSO4.H2O = 32.5 g Mn; at 65 g Mn/l: 0.50 l
 (1, 'Van Osdana', 3, 250,  'Osdana Zink 9,6%'),       -- 100 g ZnSO4 24% = 24 g Zn; at 96 g Zn/l: 0.25 l
 (1, 'Van Osdana', 4, 1000, 'Osdana Koper 2,5%'),      -- 100 g CuSO4.5H2O = 25.5 g Cu; at 25.5 g Cu/l: 1.0 l
 (1, 'Van Osdana', 5, 2000, 'Osdana Molybdeen 2%'),    -- 100 g Na2MoO4.2H2O = 39.7 g Mo; at 20 g Mo/l: 2.0 l
 (2, 'Agrivloei',  1, 300,  'Agrivloei Borium'),       -- at 37.7 g B/l
 (2, 'Agrivloei',  2, 400,  'Agrivloei Mangaan'),      -- at 81 g Mn/l
 (2, 'Agrivloei',  3, 305,  'Agrivloei Zink'),         -- at 79 g Zn/l
 (2, 'Agrivloei',  4, 850,  'Agrivloei Koper'),        -- at 30 g Cu/l
 (2, 'Agrivloei',  5, 1500, 'Agrivloei Molybdeen'),    -- at 26.5 g Mo/l
 (3, 'Oud assortiment', 1, 180, 'Borium vloeibaar'),
 (3, 'Oud assortiment', 2, 210, 'Mangaan vloeibaar'),
 (3, 'Oud assortiment', 3, 240, 'Zink vloeibaar'),
 (3, 'Oud assortiment', 4, 600, 'Koper vloeibaar'),
 (3, 'Oud assortiment', 5, 900, 'Molybdeen vloeibaar'),
 (4, 'Hortivit',   1, 190,  'Hortivit Borium'),        -- at 59 g B/l
 (4, 'Hortivit',   2, 230,  'Hortivit Mangaan'),       -- at 141 g Mn/l
 (4, 'Hortivit',   3, 220,  'Hortivit Zink'),          -- at 109 g Zn/l
 (4, 'Hortivit',   4, 1200, 'Hortivit Koper'),         -- at 21 g Cu/l
 (4, 'Hortivit',   5, 2500, 'Hortivit Molybdeen'),     -- at 16 g Mo/l
 (5, 'Brisell',    1, 170,  'Corvane Borium'),
 (5, 'Brisell',    2, 200,  'Corvane Mangaan'),
 (5, 'Brisell',    3, 229,  'Corvane Zink'),
 (5, 'Brisell',    4, 500,  'Brisell Koper'),
 (5, 'Brisell',    5, 900,  'Corvane Molybdeen'),
 (6, 'Tarvo',      1, 170,  'Tarvo Borium'),
 (6, 'Tarvo',      2, 394,  'Tarvo Mangaan'),
 (6, 'Tarvo',      3, 293,  'Tarvo Zink'),
 (6, 'Tarvo',      4, 2439, 'Tarvo Koper'),
 (6, 'Tarvo',      5, 4312, 'Tarvo Molybdeen');

-- Target figures for the drain water (tomato on stone wool): mmol/l and µmol/l.
-- NO3 is derived: 2 * CA + K + 2 * MG - H2PO4 - 2 * SO4 - CL = 20 + 8 + 9 - 1 - 13.6 - 0.5 = 21.9;
-- target EC (2 * CA + K + 2 * MG) / 10 = 3.7.
INSERT INTO Streef (NO3, H2PO4, SO4, NH4, K, CA, MG, CL, SI, FE, MN, ZN, B, CU, MO)
VALUES (21.9, 1.0, 6.8, 0.5, 8.0, 10.0, 4.5, 0.5, 0.5, 25, 7, 7, 50, 0.7, 0.5);

-- Control table: 7 adjoining ranges per element (MIN of range n + 1 = MAX of range n + 0.01);
-- positive adjustments raise the crop adjustment when the drain is low, negative lower it.
-- Nitraat (NO3); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 1, 0.0, 14, 3, 0, 1);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 2, 14.01, 18, 2, 0, 1);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 3, 18.01, 20, 1, 0, 1);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 4, 20.01, 26, 0, 0, 1);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 5, 26.01, 30, -1, 0, 1);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 6, 30.01, 35, -2, 0, 1);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NO3', 'Nitraat', 7, 35.01, 99, -3, 0, 1);
-- Fosfaat (H2PO4); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 1, 0.0, 0.5, 0.3, 0, 2);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 2, 0.51, 0.7, 0.2, 0, 2);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 3, 0.71, 0.9, 0.1, 0, 2);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 4, 0.91, 1.2, 0, 0, 2);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 5, 1.21, 1.5, -0.1, 0, 2);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 6, 1.51, 2.0, -0.2, 0, 2);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('H2PO4', 'Fosfaat', 7, 2.01, 99, -0.3, 0, 2);
-- Sulfaat (SO4); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 1, 0.0, 3, 1.0, 0, 3);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 2, 3.01, 4, 0.75, 0, 3);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 3, 4.01, 5.5, 0.5, 0, 3);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 4, 5.51, 8, 0, 0, 3);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 5, 8.01, 10, -0.5, 0, 3);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 6, 10.01, 13, -0.75, 0, 3);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('SO4', 'Sulfaat', 7, 13.01, 99, -1.0, 0, 3);
-- Ammonium (NH4); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 1, 0.0, 0.1, 0.2, 0, 4);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 2, 0.11, 0.2, 0.1, 0, 4);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 3, 0.21, 0.3, 0.05, 0, 4);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 4, 0.31, 0.6, 0, 0, 4);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 5, 0.61, 0.8, -0.1, 0, 4);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 6, 0.81, 1.0, -0.2, 0, 4);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('NH4', 'Ammonium', 7, 1.01, 99, -0.3, 0, 4);
-- Kalium (K); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 1, 0.0, 4, 2, 0, 5);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 2, 4.01, 5.5, 1.5, 0, 5);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 3, 5.51, 7, 0.75, 0, 5);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 4, 7.01, 9, 0, 0, 5);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 5, 9.01, 10.5, -0.75, 0, 5);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 6, 10.51, 12, -1.5, 0, 5);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('K', 'Kalium', 7, 12.01, 99, -2, 0, 5);
-- Calcium (Ca); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 1, 0.0, 6, 1.0, 0, 6);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 2, 6.01, 7.5, 0.75, 0, 6);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 3, 7.51, 9, 0.5, 0, 6);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 4, 9.01, 11, 0, 0, 6);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 5, 11.01, 12.5, -0.5, 0, 6);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 6, 12.51, 14, -0.75, 0, 6);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Ca', 'Calcium', 7, 14.01, 99, -1.0, 0, 6);
-- Magnesium (Mg); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 1, 0.0, 2.5, 0.75, 0, 7);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 2, 2.51, 3.2, 0.5, 0, 7);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 3, 3.21, 4, 0.25, 0, 7);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 4, 4.01, 5, 0, 0, 7);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 5, 5.01, 6, -0.25, 0, 7);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 6, 6.01, 7, -0.5, 0, 7);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mg', 'Magnesium', 7, 7.01, 99, -0.75, 0, 7);
-- Chloride (Cl); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 1, 0.0, 0.5, 0, 0, 8);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 2, 0.51, 1, 0, 0, 8);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 3, 1.01, 2, 0, 0, 8);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 4, 2.01, 3, 0, 0, 8);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 5, 3.01, 4, -0.25, 0, 8);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 6, 4.01, 6, -0.5, 0, 8);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cl', 'Chloride', 7, 6.01, 99, -1.0, 0, 8);
-- Bicarbonaat (HCO3); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 1, 0.0, 0.1, 0.2, 0, 9);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 2, 0.11, 0.3, 0.1, 0, 9);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 3, 0.31, 0.5, 0, 0, 9);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 4, 0.51, 1.0, 0, 0, 9);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 5, 1.01, 1.5, -0.1, 0, 9);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 6, 1.51, 2.0, -0.2, 0, 9);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('HCO3', 'Bicarbonaat', 7, 2.01, 99, -0.3, 0, 9);
-- Natrium (Na); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 1, 0.0, 1, 0, 0, 10);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 2, 1.01, 2, 0, 0, 10);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 3, 2.01, 4, 0, 0, 10);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 4, 4.01, 6, 0, 0, 10);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 5, 6.01, 8, -0.25, 0, 10);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 6, 8.01, 10, -0.5, 0, 10);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Na', 'Natrium', 7, 10.01, 99, -1.0, 0, 10);
-- IJzer (Fe); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 1, 0.0, 10, 10, 0, 11);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 2, 10.01, 15, 7.5, 0, 11);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 3, 15.01, 20, 5, 0, 11);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 4, 20.01, 30, 0, 0, 11);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 5, 30.01, 40, -5, 0, 11);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 6, 40.01, 50, -7.5, 0, 11);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Fe', 'IJzer', 7, 50.01, 999, -10, 0, 11);
-- Mangaan (Mn); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 1, 0.0, 2, 3, 0, 12);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 2, 2.01, 3, 2, 0, 12);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 3, 3.01, 5, 1, 0, 12);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 4, 5.01, 8, 0, 0, 12);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 5, 8.01, 10, -1, 0, 12);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 6, 10.01, 15, -2, 0, 12);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mn', 'Mangaan', 7, 15.01, 999, -3, 0, 12);
-- Zink (Zn); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 1, 0.0, 2, 3, 0, 13);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 2, 2.01, 4, 2, 0, 13);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 3, 4.01, 5, 1, 0, 13);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 4, 5.01, 9, 0, 0, 13);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 5, 9.01, 12, -1, 0, 13);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 6, 12.01, 15, -2, 0, 13);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Zn', 'Zink', 7, 15.01, 999, -3, 0, 13);
-- Borium (B); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 1, 0.0, 20, 15, 0, 14);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 2, 20.01, 30, 10, 0, 14);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 3, 30.01, 40, 5, 0, 14);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 4, 40.01, 60, 0, 0, 14);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 5, 60.01, 80, -5, 0, 14);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 6, 80.01, 100, -10, 0, 14);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('B', 'Borium', 7, 100.01, 999, -15, 0, 14);
-- Koper (Cu); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 1, 0.0, 0.3, 0.3, 0, 15);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 2, 0.31, 0.5, 0.2, 0, 15);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 3, 0.51, 0.6, 0.1, 0, 15);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 4, 0.61, 1.0, 0, 0, 15);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 5, 1.01, 1.5, -0.1, 0, 15);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 6, 1.51, 2.0, -0.2, 0, 15);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Cu', 'Koper', 7, 2.01, 99, -0.3, 0, 15);
-- Molybdeen (Mo); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 1, 0.0, 0.1, 0.3, 0, 16);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 2, 0.11, 0.2, 0.2, 0, 16);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 3, 0.21, 0.3, 0.1, 0, 16);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 4, 0.31, 0.7, 0, 0, 16);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 5, 0.71, 1.0, -0.1, 0, 16);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 6, 1.01, 1.5, -0.2, 0, 16);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Mo', 'Molybdeen', 7, 1.51, 99, -0.3, 0, 16);
-- Silicium (Si); units as in the analyses; the middle range is the target, no adjustment.
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 1, 0.0, 0.1, 0.3, 0, 17);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 2, 0.11, 0.2, 0.2, 0, 17);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 3, 0.21, 0.4, 0.1, 0, 17);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 4, 0.41, 0.8, 0, 0, 17);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 5, 0.81, 1.0, 0, 0, 17);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 6, 1.01, 1.5, 0, 0, 17);
INSERT INTO Ctrltab (PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, OMREKENEN, SORTNR) VALUES ('Si', 'Silicium', 7, 1.51, 99, 0, 0, 17);

-- The standard crop NIEUW: the standard nutrient solution for stone wool (tomato), balanced:
-- cations NH4 1.2 + K 9.5 + 2 * Ca 5.4 + 2 * Mg 2.4 = 26.3 meq/l,
-- anions NO3 16.0 + H2PO4 1.5 + 2 * SO4 4.4 = 26.3 meq/l; EC about 26.3 / 10 = 2.6.
-- Its waters are empty (pure rain water), so it starts from the solution itself.
INSERT INTO Gewas (Gewasnaam, Datum) VALUES ('NIEUW', '2026-01-05');
INSERT INTO Gewas (Gewasnaam, Datum) VALUES ('TOMAAT', '2026-11-24');

INSERT INTO History (Gewas, Datum, SchermNummer, NO3, H2PO4, SO4, NH4, K, CA, MG, FE, MN, ZN, B, CU, MO, CL, SI, EC,
    Mn_EDTA, Zn_EDTA, OP, BAKGROOTTE,
    Vandrel_gebruik, Sporengroep, SalpeterFactor, SalpeterMultiplier, KaliVerdeling, Chloorstof, Fosforzuur_gebruik,
    Kalksalpeter_gebruik, Kalisulfaat_gebruik, Kalisalpeter_gebruik, Monokalifosfaat_gebruik, Bitterzout_gebruik, MAP_gebruik,
    BigBagKaliSalpeter, BigBagBitterzout, BigBagKaliSalpeter_grootte, BigBagBitterzout_grootte, AutoBakGrootte,
    Salpeter_Keuze, Fosforzuur_Keuze, Bitterzout_Keuze_VLB, Kalimeststoffen_Keuze, KalimetaSilicaat_Keuze,
    IJzermeststof_Keuze_VLB, ZinkSporen_Keuze, IJzermeststof_Keuze_VAST, Ureum_Keuze, Multispoor_Keuze,
    MangnesiumNitr_AB_Keuze, Mangaan_AB_Keuze, Zink_AB_Keuze, Borax_AB_Keuze, Koper_AB_Keuze, Natrium_AB_Keuze,
    Mangaan_VLB, Zink_VLB, Borax_VLB, Koper_VLB, Natrium_VLB, Mangaan_EDTA_Keuze, Zink_EDTA_Keuze)
VALUES
 ('NIEUW',  '2026-01-05', 0, 16.0, 1.5, 4.4, 1.2, 9.5, 5.4, 2.4, 15, 10, 5, 30, 0.75, 0.5, 0, 0, 2.6,
    0, 0, 0, 1000,
    0, 1, 0, 75, 0, 0, 0,
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    1, 2, 27, 12, 10,
    11, 23, 0, 0, 0,
    1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0),
 ('TOMAAT', '2026-11-24', 0, 16.0, 1.5, 4.4, 1.2, 9.5, 5.4, 2.4, 15, 10, 5, 30, 0.75, 0.5, 0, 0, 2.6,
    0, 0, 0, 1000,
    0, 1, 0, 75, 0, 0, 0,
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    1, 2, 27, 12, 10,
    11, 23, 0, 0, 0,
    1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0);

-- S2: crop adjustment and wanted drip EC. NIEUW none at EC 2.6; TOMAAT in winter under lights:
-- K + 1.0 and Ca - 0.5 (+1 and -1 meq/l, still balanced), drip EC 2.9.
INSERT INTO History (Gewas, Datum, SchermNummer, NO3, H2PO4, SO4, NH4, K, CA, MG, FE, MN, ZN, B, CU, MO, CL, SI, EC,
    Mn_EDTA, Zn_EDTA, OP, Ureum, FeEDDHMA, Multispoor, Opmerking, OpmerkingVrij)
VALUES
 ('NIEUW',  '2026-01-05', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.6, 0, 0, 0, 0, 0, 0, '', ''),
 ('TOMAAT', '2026-11-24', 1, 0, 0, 0, 0, 1.0, -0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.9, 0, 0, 0, 0, 0, 0,
    'Winterteelt, belicht', 'Voorbeeldgewas: trostomaat op steenwol, plantdatum week 46.');

-- S3, first part: source (tap) water. TOMAAT: hard tap water with bicarbonate,
-- cations 2 * Ca 1.3 + 2 * Mg 0.35 + Na 1.0 + K 0.05 = 4.35 meq/l,
-- anions HCO3 2.5 + Cl 1.0 + 2 * SO4 0.4 + NO3 0.05 = 4.35 meq/l; EC 0.45, pH 7.9.
INSERT INTO History (Gewas, Datum, SchermNummer, NO3, H2PO4, SO4, NH4, K, CA, MG, FE, MN, ZN, B, CU, MO, CL, SI, EC, HCO3, NA, PH)
VALUES
 ('NIEUW',  '2026-01-05', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
 ('TOMAAT', '2026-11-24', 2, 0.05, 0, 0.4, 0, 0.05, 1.3, 0.35, 0.5, 0, 0.2, 2, 0.5, 0, 1.0, 0.15, 0.45, 2.5, 1.0, 7.9);

-- S3, second part: surface water (ditch). TOMAAT: cations 2 * 1.5 + 2 * 0.5 + Na 2.5 + K 0.3 + NH4 0.05
-- = 6.85 meq/l, anions HCO3 1.8 + Cl 2.6 + 2 * SO4 1.0 + NO3 0.4 + H2PO4 0.01 = 6.81 meq/l; EC 0.7.
INSERT INTO History (Gewas, Datum, SchermNummer, NO3, H2PO4, SO4, NH4, K, CA, MG, FE, MN, ZN, B, CU, MO, CL, SI, EC, HCO3, NA)
VALUES
 ('NIEUW',  '2026-01-05', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
 ('TOMAAT', '2026-11-24', 3, 0.4, 0.01, 1.0, 0.05, 0.3, 1.5, 0.5, 2, 1, 0.5, 5, 0.2, 0, 2.6, 0.1, 0.7, 1.8, 2.5);

-- S4: drain water. TOMAAT: a typical drain of a stone-wool tomato, concentrated against the drip:
-- cations NH4 0.1 + K 7.0 + 2 * Ca 11.0 + 2 * Mg 5.0 + Na 2.2 = 41.3 meq/l,
-- anions NO3 24.0 + H2PO4 1.0 + 2 * SO4 7.5 + Cl 1.2 + HCO3 0.4 = 41.6 meq/l; EC 4.0, pH 6.1.
INSERT INTO History (Gewas, Datum, SchermNummer, NO3, H2PO4, SO4, NH4, K, CA, MG, FE, MN, ZN, B, CU, MO, CL, SI, EC, HCO3, NA, PH,
    DRAIN, MAXDRAIN)
VALUES
 ('NIEUW',  '2026-01-05', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
 ('TOMAAT', '2026-11-24', 4, 24.0, 1.0, 7.5, 0.1, 7.0, 11.0, 5.0, 22, 5, 7, 55, 1.0, 0.7, 1.2, 0.4, 4.0, 0.4, 2.2, 6.1,
    4.0, 30);

-- S5: water shares in percent; rain water is the rest: 100 - source - surface - drain.
INSERT INTO History (Gewas, Datum, SchermNummer, BRONWATER, OPPVLWATER, REGENWATER, ECWATER, MAXDRAIN, VOORREGELING, VOORREGELING_KEUZE)
VALUES
 ('NIEUW',  '2026-01-05', 5, 0, 0, 100, 0, 0, 0, 0),
 ('TOMAAT', '2026-11-24', 5, 30, 20, 20, 0.7, 30, 0, 0);

-- Columns every row carries after the upgrade to 4.20.
UPDATE History SET
    Bitterzout_Keuze_VLB = coalesce(Bitterzout_Keuze_VLB, 27),
    Mn_EDTA = coalesce(Mn_EDTA, 0), Zn_EDTA = coalesce(Zn_EDTA, 0),
    Mangaan_EDTA_Keuze = coalesce(Mangaan_EDTA_Keuze, 0), Zink_EDTA_Keuze = coalesce(Zink_EDTA_Keuze, 0),
    Multispoor_Keuze = coalesce(Multispoor_Keuze, 0), Multispoor = coalesce(Multispoor, 0),
    Ureum_Keuze = coalesce(Ureum_Keuze, 0),
    VOORREGELING = coalesce(VOORREGELING, 0), VOORREGELING_KEUZE = coalesce(VOORREGELING_KEUZE, 0);

-- Two drain analyses of TOMAAT in the register, compared with the standard solution.
INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, H2PO4_ANL, SO4_ANL, NH4_ANL, K_ANL, CA_ANL, MG_ANL, CL_ANL, HCO3_ANL, NA_ANL,
    FE_ANL, MN_ANL, ZN_ANL, B_ANL, CU_ANL, MO_ANL, SI_ANL, PH, GEMETEN_EC,
    H30, NO3, H2PO4, SO4, NH4, K, CA, MG, EC, FE, MN, ZN, B, CU, MO, NA, CL, SI, BLANKO)
VALUES
 ('2026-11-10', 'TOMAAT', 22.5, 0.9, 7.0, 0.1, 6.5, 10.5, 4.8, 1.1, 0.5, 2.0, 20, 4, 6, 50, 0.9, 0.6, 0.4, 6.2, 3.8,
    0, 16.0, 1.5, 4.4, 1.2, 9.5, 5.4, 2.4, 2.6, 15, 10, 5, 30, 0.75, 0.5, 0, 0, 0, 0),
 ('2026-11-24', 'TOMAAT', 24.0, 1.0, 7.5, 0.1, 7.0, 11.0, 5.0, 1.2, 0.4, 2.2, 22, 5, 7, 55, 1.0, 0.7, 0.4, 6.1, 4.0,
    0, 16.0, 1.5, 4.4, 1.2, 9.5, 5.4, 2.4, 2.6, 15, 10, 5, 30, 0.75, 0.5, 0, 0, 0, 0);
