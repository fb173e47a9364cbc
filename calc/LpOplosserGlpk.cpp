// The linear-programming door on GLPK's simplex: primal simplex without presolve, so that a
// second solve starts from the basis of the first; scaling once the matrix is complete.
#include <glpk.h>

#include <cmath>

#include "LpOplosser.h"

namespace {

// Equal finite bounds must become GLP_FX, since GLPK expects the lower bound of GLP_DB to be below
// the upper. A variable from 0 to kLpOneindig becomes GLP_LO.
int GrensSoort(double onder, double boven) {
    const bool o = std::isfinite(onder);
    const bool b = std::isfinite(boven);
    if (o && b)
        return onder == boven ? GLP_FX : GLP_DB;
    if (o)
        return GLP_LO;
    if (b)
        return GLP_UP;
    return GLP_FR;
}

// The 0 is only a filler: GrensSoort has already told GLPK to ignore the infinite side.
double Eindig(double x) {
    return std::isfinite(x) ? x : 0.0;
}

class GlpkOplosser final : public LpOplosser {
public:
    GlpkOplosser() : lp(glp_create_prob()) {
        glp_term_out(GLP_OFF); // the library would print its scaling steps
        glp_set_obj_dir(lp, GLP_MIN);
        glp_init_smcp(&parm);
        parm.msg_lev = GLP_MSG_OFF;
        parm.presolve = GLP_OFF;
    }
    ~GlpkOplosser() override { glp_delete_prob(lp); }
    // The object owns lp; a copy would delete the same problem twice.
    GlpkOplosser(const GlpkOplosser&) = delete;
    GlpkOplosser& operator=(const GlpkOplosser&) = delete;

    int VoegVariabele(double onder, double boven) override {
        // GLPK numbers columns and rows from 1, the interface from 0, hence the shifts by one
        // throughout this class.
        const int j = glp_add_cols(lp, 1);
        glp_set_col_bnds(lp, j, GrensSoort(onder, boven), Eindig(onder), Eindig(boven));
        geschaald = false;
        return j - 1;
    }

    // A variable may occur only once in termen, because GLPK rejects duplicate columns in a row;
    // ZetDoel, by contrast, adds duplicates up.
    int VoegRij(const LpTermen& termen, double onder, double boven) override {
        const int i = glp_add_rows(lp, 1);
        glp_set_row_bnds(lp, i, GrensSoort(onder, boven), Eindig(onder), Eindig(boven));
        // GLPK reads both arrays from index 1, so place 0 is filled and not counted in the length.
        ind.assign(1, 0);
        val.assign(1, 0.0);
        for (const auto& [j, a] : termen) {
            if (a == 0)
                continue;
            ind.push_back(j + 1);
            val.push_back(a);
        }
        glp_set_mat_row(lp, i, int(ind.size()) - 1, ind.data(), val.data());
        geschaald = false;
        return i - 1;
    }

    void ZetDoel(const LpTermen& termen) override {
        const int n = glp_get_num_cols(lp);
        // Clearing first removes the previous stage's objective. The scaling stays valid, as it
        // depends on the matrix alone.
        for (int j = 1; j <= n; ++j)
            glp_set_obj_coef(lp, j, 0.0);
        for (const auto& [j, a] : termen)
            glp_set_obj_coef(lp, j + 1, glp_get_obj_coef(lp, j + 1) + a);
    }

    LpStatus Los() override {
        if (!geschaald) {
            glp_scale_prob(lp, GLP_SF_AUTO);
            geschaald = true;
        }
        if (glp_simplex(lp, &parm) != 0) {
            // A singular start basis: begin again from the standard one.
            glp_std_basis(lp);
            if (glp_simplex(lp, &parm) != 0)
                return LpStatus::Fout;
        }
        // A return of 0 from glp_simplex only means that it ran to an end; whether there is an
        // optimum stands in the status.
        switch (glp_get_status(lp)) {
        case GLP_OPT:
            return LpStatus::Optimaal;
        case GLP_NOFEAS:
        case GLP_INFEAS:
            return LpStatus::Onhaalbaar;
        case GLP_UNBND:
            return LpStatus::Onbegrensd;
        default:
            return LpStatus::Fout;
        }
    }

    double Waarde(int variabele) const override { return glp_get_col_prim(lp, variabele + 1); }
    double DoelWaarde() const override { return glp_get_obj_val(lp); }

private:
    glp_prob* lp;
    glp_smcp parm{};
    bool geschaald = false;
    std::vector<int> ind;
    std::vector<double> val;
};

} // namespace

std::unique_ptr<LpOplosser> MaakLpOplosser() {
    return std::make_unique<GlpkOplosser>();
}
