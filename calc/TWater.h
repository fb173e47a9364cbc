#pragma once
// Two-water blend: the shares of two waters that give a wanted EC before fertilising.
class Meldingen;

class TWater {
public:
    TWater() = default;

    double PercWater1() const { return FPercWater1; }
    void setPercWater1(double w) { FPercWater1 = w; }
    double PercWater2() const { return FPercWater2; }
    void setPercWater2(double w) { FPercWater2 = w; }
    double ECWater1() const { return FECWater1; }
    void setECWater1(double w) { FECWater1 = w; }
    double ECWater2() const { return FECWater2; }
    void setECWater2(double w) { FECWater2 = w; }
    double ECVoorregeling() const { return FECVoorregeling; }
    void setECVoorregeling(double w) { FECVoorregeling = w; }

    // Computes both percentages (three decimals); false, with an error message, when one of them
    // is negative. The percentages are left in the properties either way.
    bool BerekenWater(Meldingen& meldingen);

private:
    double FPercWater1 = 0;
    double FPercWater2 = 0;
    double FECWater1 = 0;
    double FECWater2 = 0;
    double FECVoorregeling = 0;
};
