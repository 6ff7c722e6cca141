// Isobutane by the equation of state of Younglove and Ely (1987, J. Phys. Chem. Ref. Data 16),
// taken from its published MBWR form into reduced Helmholtz-energy terms.
#include "real_fluids/FittedAncillaries.h"
#include "real_fluids/Fluids.h"

namespace {

// The power terms' exponents are 3, 2, −1, −2, −3 in all three array fluids.
constexpr IdealPartRec kIdeal = {-21.38011864L,
                                 16.45012275L,
                                 -18.231723278L,
                                 -11.597745882309672L,
                                 1,
                                 {-19.283021962L},
                                 {7.3556454578889L},
                                 5,
                                 {-0.04183202857246537L, 1.4208628011007887L, -11.927847384542176L,
                                  -0.24796088749480297L, 0.10331610252183797L},
                                 {3, 2, -1, -2, -3}};

// The equation of state written as a reduced Helmholtz energy; the first
// coefficient is the printed one.
constexpr ShiftedTermRec kShifted[] = {
    {-10.0236875969L, 3},
    {0.018465487069738218L, 4},
    {-0.0015958039223786594L, 5},
};

constexpr PolyTermRec kPoly[] = {
    {0.6069367204035439L, 0, 1},
    {0.9029401403909458L, 0.5L, 1},
    {-3.6259913888754745L, 1, 1},
    {2.1236170216560635L, 2, 1},
    {-1.2002393746830318L, 3, 1},
    {-0.18726957486461943L, 0, 2},
    {1.9683528375654094L, 1, 2},
    {-3.671898999656136L, 2, 2},
    {-1.4676937071031404L, 3, 2},
    {0.07490788070778792L, 0, 3},
    {-0.5916469419630184L, 1, 3},
    {0.9060742472022769L, 2, 3},
    {0.060990548802417915L, 1, 4},
    {0.1059959448516267L, 2, 5},
    {0.06410872903013175L, 3, 5},
    {-0.05585536203223104L, 2, 6},
    {0.006875108333099617L, 2, 7},
    {-0.0062247311441101195L, 3, 7},
    {0.0008344042130754066L, 3, 8},
};

constexpr ExpTermRec kExp[] = {
    {-5.499044593558718L, 3, 2, 2},
    {-1.0739619064252088L, 4, 2, 2},
    {-0.0015958039223786594L, 5, 2, 2},
    {-1.5878235505546419L, 3, 4, 2},
    {-0.5369809532126044L, 4, 4, 2},
    {0.08968380053921442L, 5, 4, 2},
    {-0.2044242934225688L, 3, 6, 2},
    {-0.16360174825195783L, 4, 6, 2},
    {0.02989460017973814L, 5, 6, 2},
    {-0.008603101364765473L, 3, 8, 2},
    {-0.04090043706298946L, 4, 8, 2},
    {-0.002340406719406216L, 5, 8, 2},
    {-0.0019445609320851251L, 3, 10, 2},
    {0.0010577697982487324L, 4, 10, 2},
    {-0.0004680813438812432L, 5, 10, 2},
};

constexpr FamilyCRec kTransport = {
    113.45L, 1.9481E-08L, 12.755L, 2.0634E-08L, 0.509217L, 418, 0.203525266L,
    {1.687838652L, 0, 1.4L, 407.85L},
    {-20.55498053L, 1357.076181L, 18.93774336L, -18222.77344L, -0.004599387773L, 63.05247065L, 12822.53921L},
    {0.004307008989L, -1.509010974L, 469.3712392L},
    {-0.0003554280979L, 0.1841552874L, -38.92338766L},
    {-0.09354624917L, 7.11433059L},
    {1.449797353L, -0.1685643887L},
    {17027919.006L, -472697.24737L, 4730.1406581L, -17.231723278L, 0.058491344291L, 8.9440351886E-6L,
     -1.8274599197E-8L},
    {-19.283021962L, 3000},
};

constexpr TriplePointFitRec kFit = {kIsobutanePsatCoef,
                                    1.4L, 0.25L, kIsobutaneVaporDensityCoef, kIsobutaneLiquidDensityCoef};

}  // namespace

const FluidDefRec kIsobutaneDef = {
    {53, 200, 500, 113.54L, 408, {0.0500587L, 0.0040246L, -0.00334L}, {1.25L, 2.25L, 3.25L}, 8.31434L, 407.85L, 3640,
     1 / 224.3625L, 58.125L, 113.55L, 600, 35000},
    &kIdeal,
    {kShifted, kPoly, kExp, {}, {}},
    false,
    TriplePointPsat<kTransport, kFit>,
    TriplePointLiquid<kTransport, kFit>,
    TriplePointVapour<kTransport, kFit>,
    FluidTransport::FamilyC,
    nullptr,
    &kTransport,
};
