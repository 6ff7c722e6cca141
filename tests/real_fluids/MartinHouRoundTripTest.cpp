// Martin-Hou round trips over a grid of states across each fluid's range:
// every state that the forward call gives is fed back through each pair of
// its properties, with the one-state cache taken by another fluid in between,
// and must come back, or be refused with a message that says why.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/Warnings.h"
#include "real_fluids/MartinHouSolver.h"
#include "tests/real_fluids/FluidFixture.h"

namespace martin_hou_round_trip {

constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy, U = kPropIntEnergy,
                            S = kPropEntropy, V = kPropVolume, X = kPropQuality;

struct GridStateRec {
  PropertyIndicator kind2;  // P: a state given by (T, P); X: by (T, x)
  Extended T, second;
  Extended ref[6];  // T, P, h, u, s, v
};

// The reference values evaluate the equation of state, the vapour pressure,
// the liquid density and the latent heat of each record, with the (T, P) and
// (T, x) definitions of the states, independently at 40 digits (mpmath); K,
// kPa, kJ/kg, kJ/kg-K, m^3/kg. The states run from 0.43 to 1.58 TCrit and from
// a millionth to ten times PCrit: vapour, dense fluid above TCrit, compressed
// liquid and wet states up to 0.994 TCrit.
const GridStateRec kR134aStates[] = {
    {P, 160.93, 0.0348439, {160.93, 0.0348439, 178.84737284449646, 165.73165324076493, 1.3222899313830532, 376.32951457936469}},  // vapour or above TCrit
    {P, 205.84, 5.04105, {205.84, 5.04105, 206.02163070718363, 189.32405754099013, 1.0659641311130697, 3.3115801109354016}},  // vapour or above TCrit
    {P, 250.75, 107.778, {250.75, 107.778, 233.96276869810781, 214.48332010893073, 0.94401151411782758, 0.1806963808509367}},  // vapour or above TCrit
    {P, 299.4, 414.694, {299.4, 414.694, 267.54018939279221, 245.36600847498068, 0.96381854242252549, 0.053459236295635758}},  // vapour or above TCrit
    {P, 351.79, 1788.84, {351.79, 1788.84, 296.36460514670019, 274.485982595668, 0.95196399602115307, 0.012227886358155352}},  // vapour or above TCrit
    {P, 370.51, 3582.29, {370.51, 3582.29, 278.47121034278408, 263.38177007357253, 0.86571960965706433, 0.0042112915123374402}},  // vapour or above TCrit
    {P, 400.45, 0.00406653, {400.45, 0.00406653, 369.43538139228726, 336.79604577743929, 2.1926131455069319, 8024.5418226410312}},  // vapour or above TCrit
    {P, 400.45, 101.663, {400.45, 101.663, 368.61657752267223, 336.20483800327588, 1.3659182186679091, 0.31874423177497642}},  // vapour or above TCrit
    {P, 379.86, 5001.83, {379.86, 5001.83, 224.63925832793843, 217.58818336841324, 0.71350764230729838, 0.0014093839455847242}},  // vapour or above TCrit
    {P, 400.45, 6099.79, {400.45, 6099.79, 278.84731767789884, 265.95626686340314, 0.84776492156899733, 0.0021128873947906533}},  // vapour or above TCrit
    {P, 449.1, 19926.0, {449.1, 19926.0, 316.29612662387075, 289.76442798097482, 0.88608866732458924, 0.0013312139048194552}},  // vapour or above TCrit
    {P, 550.15, 30092.3, {550.15, 30092.3, 459.61816980476164, 414.49936212129459, 1.1451006437064365, 0.0014990121296895602}},  // vapour or above TCrit
    {P, 591.32, 1016.63, {591.32, 1016.63, 581.89714049592799, 534.44834258559909, 1.6130075815397801, 0.046662199754885498}},  // vapour or above TCrit
    {P, 501.5, 39852.0, {501.5, 39852.0, 391.24212508049596, 340.96081318965514, 0.98969999048627079, 0.0012614190753966958}},  // vapour or above TCrit
    {P, 160.93, 101.663, {160.93, 101.663, -70.356479333347983, -70.419664720360543, -0.35773942501545156, 0.00062137910341623238}},  // liquid
    {P, 250.75, 5001.83, {250.75, 5001.83, 24.319975112816217, 20.656826140423757, 0.085535221957878875, 0.00073219805229850717}},  // liquid
    {P, 299.4, 10166.3, {299.4, 10166.3, 92.996639878990736, 84.541123410740939, 0.31802166586206614, 0.00083153423447700788}},  // liquid
    {P, 359.28, 5001.83, {359.28, 5001.83, 184.66307722216773, 178.95692170810952, 0.60597742914384637, 0.0011405585699609352}},  // liquid
    {P, 370.51, 30092.3, {370.51, 30092.3, 246.94057084600143, 205.5034069157167, 0.68087058532876025, 0.0013766944327784695}},  // liquid
    {X, 160.93, 0.5, {160.93, 0.17421929393256963, 54.204994713634535, 47.649378282805576, 0.41665776319767256, 37.620122140232346}},  // two-phase
    {X, 220.81, 0.1, {220.81, 26.107385872939961, 9.173910251277365, 7.3916242093844543, 0.043311045889792025, 0.068252243763696687}},  // two-phase
    {X, 280.69, 0.4, {280.69, 381.89301204274204, 135.83374968223456, 127.51962901125268, 0.50254554984185939, 0.021765944998774268}},  // two-phase
    {X, 329.34, 0.9, {329.34, 1534.9799058269463, 258.75081394077069, 241.10754531702875, 0.84934336593538717, 0.011491567366196108}},  // two-phase
    {X, 364.89, 0.5, {364.89, 3361.7627907265367, 233.69941420927392, 224.38940118370179, 0.74570054161571818, 0.0027687652661167941}},  // two-phase
    {X, 372.0, 0.5, {372.0, 3887.3623798194074, 238.36310293094447, 229.84484173464291, 0.7548313489539362, 0.0021907803696153758}},  // two-phase
    {X, 250.75, 0.0, {250.75, 119.75284396444281, 20.74452854280637, 20.656826140423757, 0.085535221957878875, 0.00073219805229850717}},  // two-phase
    {X, 299.4, 1.0, {299.4, 691.15640396551263, 260.52348642092027, 240.09335941291285, 0.90388129149645758, 0.029552732696949367}},  // two-phase
};

const GridStateRec kR114States[] = {
    {P, 180.11, 0.0452901, {180.11, 0.0452901, 119.14510284385026, 110.38302923138042, 0.76951575809704641, 193.42229561014702}},  // vapour or above TCrit
    {P, 230.37, 5.59504, {230.37, 5.59504, 147.46665391257539, 136.29984378275939, 0.67372996936524864, 1.9953948711948427}},  // vapour or above TCrit
    {P, 280.64, 104.85, {280.64, 104.85, 178.41576865912352, 165.30416932940535, 0.65481612120865739, 0.12502306742969756}},  // vapour or above TCrit
    {P, 335.09, 363.574, {335.09, 363.574, 214.81890852809874, 199.87382202163383, 0.7163628540687015, 0.041096849540927282}},  // vapour or above TCrit
    {P, 393.73, 1456.93, {393.73, 1456.93, 250.38695895407093, 235.54584813323236, 0.75651922635302938, 0.010184287186104971}},  // vapour or above TCrit
    {P, 414.67, 2874.65, {414.67, 2874.65, 246.27697087393429, 235.84295312254026, 0.72442597029977408, 0.0036288541338047017}},  // vapour or above TCrit
    {P, 448.18, 0.00329018, {448.18, 0.00329018, 309.75260813647339, 287.94806165536113, 1.5224902450977956, 6625.6778414902104}},  // vapour or above TCrit
    {P, 448.18, 82.2545, {448.18, 82.2545, 309.24478786769828, 287.59091864360327, 1.0291202411584651, 0.26319568100146902}},  // vapour or above TCrit
    {P, 425.14, 4046.92, {425.14, 4046.92, 212.06790027152902, 207.16295137874941, 0.6374864990917024, 0.0012117493147185001}},  // vapour or above TCrit
    {P, 448.18, 4935.27, {448.18, 4935.27, 251.36169894758041, 242.55841425345892, 0.72456886858831418, 0.001783350653672033}},  // vapour or above TCrit
    {P, 502.63, 16121.9, {502.63, 16121.9, 284.89078393700748, 267.16270525717862, 0.76491931719472575, 0.0010993813441888583}},  // vapour or above TCrit
    {P, 615.73, 24347.3, {615.73, 24347.3, 401.04478059255538, 370.98790874427226, 0.95619992072451469, 0.0012342294022233198}},  // vapour or above TCrit
    {P, 661.8, 822.545, {661.8, 822.545, 494.35643296928438, 462.63627215902515, 1.2558674236354252, 0.038554815490630659}},  // vapour or above TCrit
    {P, 561.27, 32243.7, {561.27, 32243.7, 346.2886282259044, 312.96080953132083, 0.84822951697768534, 0.0010333916159670826}},  // vapour or above TCrit
    {P, 180.11, 82.2545, {180.11, 82.2545, -42.450566551755417, -42.497286052210591, -0.20621619979449093, 0.00056786021062072189}},  // liquid
    {P, 280.64, 4046.92, {280.64, 4046.92, 45.963148685337968, 43.279268304141981, 0.16865505796188153, 0.00066304262975870917}},  // liquid
    {P, 335.09, 8225.45, {335.09, 8225.45, 105.57562812829386, 99.404076122632685, 0.35122628235651696, 0.00075013191229516214}},  // liquid
    {P, 402.11, 4046.92, {402.11, 4046.92, 181.58901825839942, 177.47233721540384, 0.5641345490379465, 0.0010170106848835365}},  // liquid
    {P, 414.67, 24347.3, {414.67, 24347.3, 227.13320393083621, 197.56059999031738, 0.61460831590431035, 0.0012143438434954245}},  // liquid
    {X, 180.11, 0.5, {180.11, 0.22645073682646126, 38.321125110510693, 33.941058674375072, 0.24249712089023509, 19.337925163655505}},  // two-phase
    {X, 247.13, 0.1, {247.13, 27.628227559013434, 26.69974049021487, 25.499771146248457, 0.1094384206418371, 0.043423021755397167}},  // two-phase
    {X, 314.15, 0.4, {314.15, 346.93845141456274, 125.99974332311219, 120.34033638599105, 0.43732322619903348, 0.016308777309752469}},  // two-phase
    {X, 368.6, 0.9, {368.6, 1284.3133029399976, 220.59064742156906, 208.48025363656806, 0.68217145726252521, 0.0094273623401842956}},  // two-phase
    {X, 408.39, 0.5, {408.39, 2706.9106631245298, 215.55848235860389, 208.99991137227811, 0.65079819427806873, 0.0024223573763801382}},  // two-phase
    {X, 416.35, 0.5, {416.35, 3118.1309653317207, 221.030660568612, 214.97018134311621, 0.66189560160410616, 0.0019431911783758938}},  // two-phase
    {X, 280.64, 0.0, {280.64, 116.49969880037723, 43.356529840328902, 43.279268304141981, 0.16865505796188153, 0.00066304262975870917}},  // two-phase
    {X, 335.09, 1.0, {335.09, 605.95667333603546, 211.52487917333613, 197.62664878398309, 0.68446638719468047, 0.022930886749813394}},  // two-phase
    {P, 500, 1000, {500.0, 1000.0, 349.09218602284445, 326.19365676071384, 0.99485000592767072, 0.022893410974081531}},  // vapour or above TCrit
    {P, 450, 5000, {450.0, 5000.0, 253.81364652201337, 244.74009404074911, 0.72976940272201894, 0.0018143048714662483}},  // vapour or above TCrit
    {P, 550, 20000, {550.0, 20000.0, 333.77828648396787, 310.70969147333105, 0.84956562889835188, 0.0011531719354713182}},  // vapour or above TCrit
    {P, 300, 100, {300.0, 100.0, 192.12475553164045, 177.97745791722363, 0.70426842905295213, 0.14144135405024345}},  // vapour or above TCrit
};

const GridStateRec kR410AStates[] = {
    {P, 148.47, 0.0528593, {148.47, 0.0528593, 219.47591357289983, 202.46695645651077, 1.8098276621728143, 321.70602463079166}},  // vapour or above TCrit
    {P, 189.9, 7.38114, {189.9, 7.38114, 243.66523853727469, 222.0431212644217, 1.3884637187751497, 2.9287189091253703}},  // vapour or above TCrit
    {P, 231.34, 145.799, {231.34, 145.799, 265.75666225954035, 240.7324251808794, 1.1602864805991255, 0.17159681240327356}},  // vapour or above TCrit
    {P, 276.22, 526.538, {276.22, 526.538, 292.48766925222063, 264.02183328958818, 1.1299578548388603, 0.054050179223632406}},  // vapour or above TCrit
    {P, 324.56, 2207.76, {324.56, 2207.76, 308.7595129902924, 280.84378209608333, 1.0475687455726339, 0.012641542178192198}},  // vapour or above TCrit
    {P, 341.82, 4350.93, {341.82, 4350.93, 280.49326852282432, 261.09144178739898, 0.91293218548695968, 0.0044582399697690058}},  // vapour or above TCrit
    {P, 369.45, 0.0049263, {369.45, 0.0049263, 384.48785073373271, 342.15789508777847, 2.7377844123956878, 8590.7261104727901}},  // vapour or above TCrit
    {P, 369.45, 123.158, {369.45, 123.158, 383.39302065387051, 341.37339448326933, 1.5756334952415628, 0.34110844547355831}},  // vapour or above TCrit
    {P, 545.54, 1231.58, {545.54, 1231.58, 561.78830403495168, 500.33534303692862, 1.7073642076182219, 0.049886507582613608}},  // vapour or above TCrit
    {P, 148.47, 123.158, {148.47, 123.158, -106.6541392929751, -106.73232757906335, -0.57302656625384503, 0.00063471970487127593}},  // liquid
    {P, 231.34, 6059.35, {231.34, 6059.35, 1.9053928331851637, -2.6452542708303021, -0.010988925247379803, 0.00075084455290224995}},  // liquid
    {P, 276.22, 12315.8, {276.22, 12315.8, 73.266474131043441, 62.681329537711592, 0.2498729711609676, 0.000859284707266259}},  // liquid
    {P, 331.47, 6059.35, {331.47, 6059.35, 167.11824892227707, 159.91517695008652, 0.57220283410832081, 0.0011884875339399112}},  // liquid
    {P, 341.82, 36454.7, {341.82, 36454.7, 244.76255967782339, 192.83539596899354, 0.67282638111329481, 0.0014241114843701394}},  // liquid
    {X, 148.47, 0.5, {148.47, 0.26595655321812457, 56.355159938540967, 47.854806803492836, 0.5261317268555123, 31.954291142745231}},  // two-phase
    {X, 203.71, 0.1, {203.71, 37.333237175392385, -10.793262424084641, -13.095313891859507, -0.042595144052007661, 0.061648468937600955}},  // two-phase
    {X, 258.96, 0.4, {258.96, 495.28961308892816, 132.96268490997186, 122.35186739420053, 0.5221028181346061, 0.021418672028284731}},  // two-phase
    {X, 303.84, 0.9, {303.84, 1912.6852174054568, 268.59113136159392, 246.342680599722, 0.92972577056567857, 0.011629450354508327}},  // two-phase
    {X, 336.65, 0.5, {336.65, 4117.1334139805528, 227.19926871629286, 215.17999747033492, 0.75785162808225825, 0.0029186775082467204}},  // two-phase
    {X, 343.21, 0.5, {343.21, 4714.5627278048515, 238.27858270775476, 227.10743771175725, 0.78575024280456581, 0.0023689679535944542}},  // two-phase
    {X, 231.34, 0.0, {231.34, 162.37510991549116, -2.5233085466682843, -2.6452542708303021, -0.010988925247379803, 0.00075084455290224995}},  // two-phase
    {X, 276.22, 1.0, {276.22, 877.56312785185116, 282.17070609109007, 256.22189992638415, 1.0420405334710179, 0.029562552543767024}},  // two-phase
    // Its bubble temperature at this dew pressure lies below the range.
    {X, 138.2011, 1.0, {138.2011, 0.062892170346791973, 213.81645600399585, 197.98504786829725, 1.75043039112539, 251.66677196859384}},  // two-phase
};

constexpr int32_t kR134aMH = 19, kR114MH = 22, kR410AMH = 45, kR22MH = 21, kR14MH = 20, kR502MH = 24, kR123MH = 17,
                  kR141bMH = 38, kAmmoniaMH = 3;

struct GridFluidRec {
  const char* name;
  int32_t code;
  const GridStateRec* states;
  size_t count;
  // A blend's wet states are defined two ways: (T, x) joins its bubble and
  // dew lines straight in pressure, (P, x) straight in temperature. Pairs
  // with P follow the second, which parts from the first by up to 1 % across
  // the glide; the other pairs give back the (T, x) state to this.
  Extended wetTolerance;
};

using PairList = std::vector<std::pair<PropertyIndicator, PropertyIndicator>>;
const PairList kAllPairs = {{T, P}, {T, H}, {T, U}, {T, S}, {T, V}, {T, X}, {P, H}, {P, U}, {P, S}, {P, V}, {P, X},
                            {H, S}, {H, V}, {H, X}, {U, S}, {U, V}, {U, X}, {S, V}, {S, X}, {V, X}};

// The compressed liquid is taken as incompressible: at a temperature its u,
// s and v are those of the saturated liquid whatever the pressure, so these
// pairs fix no state of a liquid (or of the saturated liquid) and are refused
// with 1150; (T, h) of a liquid is also a wet state of little quality, which
// is given with a warning that names the liquid.
const PairList kIncompressiblePairs = {{T, U}, {T, S}, {T, V}, {U, S}, {U, V}, {S, V}};

bool Among(const PairList& list, PropertyIndicator a, PropertyIndicator b) {
  return std::find(list.begin(), list.end(), std::make_pair(a, b)) != list.end();
}

std::string Letter(PropertyIndicator k) { return std::string(1, "TPHUSVX"[k - 1]); }

class MartinHouRoundTripTest : public FluidTest {
 protected:
  Extended Of(int32_t code, PropertyIndicator kind, PropertyIndicator kind1, Extended value1,
              PropertyIndicator kind2, Extended value2) {
    static constexpr Slot kSlots[] = {&TSubstanceObj::Temperature, &TSubstanceObj::Pressure,
                                      &TSubstanceObj::Enthalpy,    &TSubstanceObj::IntEnergy,
                                      &TSubstanceObj::Entropy,     &TSubstanceObj::Volume,
                                      &TSubstanceObj::Quality};
    return Value(code, kSlots[kind - 1], {kind1, kind2}, {value1, value2});
  }

  // Another fluid's state takes the one-state cache, so that the next call
  // of the fluid under test solves.
  void TakeCache() {
    Of(kR22MH, H, T, 300, P, 100);
    PropResults.fill(0);
    ErrCode = 0;
  }

  // The state of (T, second) as the forward call gives it: T, P, h, u, s, v, x.
  std::array<Extended, 8> Forward(int32_t code, const GridStateRec& st, const std::string& where) {
    std::array<Extended, 8> state{};
    state[T] = st.T;
    state[st.kind2] = st.second;
    for (PropertyIndicator k : {P, H, U, S, V, X}) {
      if (k == st.kind2) continue;
      TakeCache();
      state[k] = Of(code, k, T, st.T, st.kind2, st.second);
      EXPECT_LE(ErrCode, 0) << where << " forward " << Letter(k);
    }
    return state;
  }

  // Every pair of the state, solved afresh: back within Tolerance (h, u and s
  // against 100 kJ/kg and 1 kJ/kg-K near their zeros), or refused as the
  // rules above say; a refusal for two states must name the given one.
  void ExpectRoundTrips(int32_t code, const std::array<Extended, 8>& state, Extended tolerance,
                        const std::string& where, bool blend) {
    const bool wet = state[X] >= 0 && state[X] <= 1;
    const bool liquid = state[X] == -100 || state[X] == 0;
    static constexpr Extended kFloors[8] = {0, 0, 0, 100, 100, 1, 0, 1};
    char name[40];
    std::snprintf(name, sizeof name, "T = %.6Lg", state[T]);
    for (const auto& [a, b] : kAllPairs) {
      if (a == T && b == P && wet) continue;
      if (!wet && (a == X || b == X)) continue;
      const std::string what = where + " from (" + Letter(a) + "," + Letter(b) + ")";
      SetupForWarnings();
      // The first property solves; the others of the same pair may come from
      // the cache, as they would in an equation.
      TakeCache();
      for (PropertyIndicator k : {T, P, H, U, S, V, X}) {
        if (k == a || k == b) continue;
        const Extended value = Of(code, k, a, state[a], b, state[b]);
        if (liquid && Among(kIncompressiblePairs, a, b)) {
          EXPECT_EQ(ErrCode, 1150) << what;
          break;
        }
        if (ErrCode == 1151) {
          EXPECT_NE(ErrParam[3].find(name), std::string::npos) << what << ": " << ErrParam[3];
          break;
        }
        if (state[X] == -100 && a == T && b == H) {
          // The wet state of this T and h, with the warning.
          EXPECT_TRUE(ErrCode <= 0 && WarningsState.WarningLines.size() == 1 &&
                      WarningsState.WarningLines.front().find("also fit the compressed liquid") != std::string::npos)
              << what;
          break;
        }
        const Extended expected = state[k];
        const Extended scale = std::max(std::fabs(expected), kFloors[k]);
        const Extended within = blend && wet && (a == P || b == P) ? 1e-2L : tolerance;
        EXPECT_TRUE(ErrCode <= 0 && std::fabs(value - expected) <= within * scale)
            << what << ": " << Letter(k) << " = " << static_cast<double>(value) << " for "
            << static_cast<double>(expected) << " (error " << ErrCode << ")";
      }
    }
  }
};

TEST_F(MartinHouRoundTripTest, ForwardStatesMatchAnIndependentEvaluation) {
  const GridFluidRec fluids[] = {{"R134a", kR134aMH, kR134aStates, std::size(kR134aStates), 1e-6L},
                                 {"R114", kR114MH, kR114States, std::size(kR114States), 1e-6L},
                                 {"R410A", kR410AMH, kR410AStates, std::size(kR410AStates), 1e-3L}};
  static constexpr Extended kFloors[7] = {0, 0, 100, 100, 1, 0};
  for (const GridFluidRec& fluid : fluids) {
    for (size_t n = 0; n < fluid.count; ++n) {
      const GridStateRec& st = fluid.states[n];
      const std::string where = std::string(fluid.name) + " state " + std::to_string(n);
      const std::array<Extended, 8> state = Forward(fluid.code, st, where);
      for (int32_t k = 1; k <= 6; ++k) {
        const Extended ref = st.ref[k - 1];
        EXPECT_NEAR(state[k], ref, 1e-7L * std::max(std::fabs(ref), kFloors[k - 1])) << where << " " << Letter(k);
      }
    }
  }
}

// States named by earlier faults, given by (T, P): the equation of state, its
// vapour root and the caloric expressions evaluated apart at 40 digits
// (mpmath) from the coefficient records; kJ/kg, kJ/kg-K, m^3/kg. A vapour
// 0.03 K below R14's TCrit, Propane's thin gas, R410A on both sides of its
// TCrit and a millionth below its dew pressure, R407C's thin vapour, R14's
// and R11's dense fluid a few kPa below the highest pressure.
TEST_F(MartinHouRoundTripTest, NamedVapoursMatchAnIndependentEvaluation) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, P, h, u, s, v;
  } states[] = {
      {"R14 0.03 K below TCrit", 20, 227.4706549L, 3609.442153L, 249.31158790600894L, 239.58203661651493L,
       2.2808505118614804L, 0.0026949805881694676L},
      {"Propane thin gas", 32, 489.6L, 0.30133758L, 929.32217802994501L, 836.94036681145994L, 4.3453178402390711L,
       306.50396143947788L},
      {"R410A 0.66 K below TCrit", kR410AMH, 344.6210571L, 4838.190754L, 268.06783169324361L, 253.86302130993522L,
       0.87143227092373058L, 0.0029353194284244504L},
      {"R410A 2.2 K above TCrit", kR410AMH, 347.4584623L, 5128.91829L, 279.15498207750157L, 266.58932127231221L,
       0.90120436483915742L, 0.0024494155323857791L},
      {"R410A a millionth below its dew pressure", kR410AMH, 163.63220310001L, 1.51646949L, 228.00367860331799L,
       209.299990804858L, 1.480317461412869L, 12.330948473605522L},
      {"R407C thin vapour near its lowest temperature", 44, 150.2067015L, 0.0336850896L, 193.9497571837233L,
       179.45892450665741L, 1.5648801564406426L, 430.08921313910833L},
      {"R14 dense fluid beside the highest pressure", 20, 247.7612797L, 37445.2551L, 209.19864080118298L,
       180.67623959952357L, 1.9985467733489253L, 0.00076153909987906546L},
      {"R11 dense fluid beside the highest pressure", 15, 514.0503171L, 44086.5909L, 234.94613962523696L,
       197.136818594895L, 0.60041984329691699L, 0.0008574232914070505L},
  };
  for (const auto& st : states) {
    const std::pair<PropertyIndicator, Extended> expected[] = {{H, st.h}, {U, st.u}, {S, st.s}, {V, st.v}};
    for (const auto& [k, ref] : expected) {
      TakeCache();
      const Extended value = Of(st.code, k, T, st.T, P, st.P);
      EXPECT_LE(ErrCode, 0) << st.name << " " << Letter(k);
      EXPECT_NEAR(value, ref, 1e-9L * std::fabs(ref)) << st.name << " " << Letter(k);
    }
  }
}

TEST_F(MartinHouRoundTripTest, EveryPairGivesBackItsStateOrSaysWhy) {
  const GridFluidRec fluids[] = {{"R134a", kR134aMH, kR134aStates, std::size(kR134aStates), 1e-6L},
                                 {"R114", kR114MH, kR114States, std::size(kR114States), 1e-6L},
                                 {"R410A", kR410AMH, kR410AStates, std::size(kR410AStates), 1e-3L}};
  for (const GridFluidRec& fluid : fluids) {
    for (size_t n = 0; n < fluid.count; ++n) {
      const GridStateRec& st = fluid.states[n];
      const std::string where = std::string(fluid.name) + " state " + std::to_string(n);
      const std::array<Extended, 8> state = Forward(fluid.code, st, where);
      const bool wet = state[X] >= 0 && state[X] <= 1;
      ExpectRoundTrips(fluid.code, state, wet ? fluid.wetTolerance : 1e-6L, where, fluid.wetTolerance > 1e-6L);
    }
  }
}

// The other built-in fluids, each at a vapour, a state above TCrit, a
// compressed liquid and two wet states, fed back from their own forward
// values. Those values must first meet the states' T, P, h, u, s and v
// evaluated apart from ZOL at 40 digits (mpmath) from the coefficient records,
// with the same (T, P) and (T, x) definitions of the liquid and the wet
// states as the grid above: the states at 0.8 TCrit and 0.05 PCrit, 1.3 TCrit
// and 2 PCrit, 0.7 TCrit and 1.5 PCrit, 0.6 TCrit and x = 0.3, 0.9 TCrit and
// x = 0.7 (K, kPa, kJ/kg, kJ/kg-K, m^3/kg).
TEST_F(MartinHouRoundTripTest, TheOtherFluidsGiveBackTheirStatesOrSayWhy) {
  const struct {
    const char* name;
    int32_t code;
    bool blend;
    Extended refs[5][6];
  } fluids[] = {
      {"R11", 15, false,
       {{376.92L, 220.4598644490468L, 282.0308969086682L, 260.0468077862545L, 0.9087465283127236L, 0.09969694613259389L},
        {612.495L, 8818.394577961872L, 399.7762442857943L, 372.6400000693177L, 0.9613722941284741L, 0.003076543975539024L},
        {329.805L, 6613.795933471404L, 87.95574570506859L, 83.22154485995602L, 0.2982706679451163L, 0.0007156469147723454L},
        {282.69L, 59.46525840176770L, 97.86458874584384L, 92.84053998107861L, 0.3608521585529440L, 0.08446824116226824L},
        {424.035L, 2140.644858965834L, 253.6822805277011L, 240.6326495572537L, 0.7229166396926019L, 0.006094758809374591L}}},
      {"R12", 16, false,
       {{308.1333333333333L, 205.7740314145990L, 211.6768582367112L, 191.2746699098399L, 0.8059398261988668L, 0.09912634690433047L},
        {500.7166666666667L, 8230.961256583958L, 306.2092622882078L, 280.9565057196177L, 0.8279326683679327L, 0.003067334576815646L},
        {269.6166666666667L, 6173.220942437969L, 36.96864525173146L, 32.58400811296146L, 0.1299839897133865L, 0.0007101085679370975L},
        {231.1L, 58.17722816520549L, 49.31694841847073L, 44.66342783162099L, 0.2134515368995858L, 0.07997081636358710L},
        {346.65L, 2024.677293115221L, 181.8418234469334L, 169.9250484134609L, 0.5837574656026217L, 0.005884449552457806L}}},
      {"R13", 18, false,
       {{241.6L, 193.5013634327599L, 136.3182171038188L, 117.8078025327639L, 0.6677210373639684L, 0.09563900113043110L},
        {392.6L, 7740.054537310397L, 200.0407252336038L, 177.2048859669814L, 0.6217866275265466L, 0.002949686579210945L},
        {211.4L, 5805.040902982798L, -17.64410491890060L, -21.66825307753626L, -0.09557698172798567L, 0.0006930612112358281L},
        {181.2L, 55.53113178978731L, -2.523855918870792L, -6.754954605151387L, 0.02132220846953254L, 0.07617624228318566L},
        {271.8L, 1906.732314545077L, 105.1130800235264L, 94.30614353023831L, 0.3944695697660527L, 0.005666511675642967L}}},
      {"R14", 20, false,
       {{182.0L, 187.2478185678565L, 266.6888983430066L, 250.1484289453159L, 2.587964959078426L, 0.08831489943168550L},
        {295.75L, 7489.912742714262L, 305.6543905788252L, 285.1841503665577L, 2.456994707005804L, 0.002732430323200582L},
        {159.25L, 5617.434557035696L, 131.4747545671265L, 127.8556478518249L, 1.697482530008812L, 0.0006441192566538771L},
        {136.5L, 52.24698958429320L, 147.9362691849497L, 144.1560619108203L, 1.856460926925033L, 0.07233646092950863L},
        {204.75L, 1830.318500575194L, 234.9607808414936L, 225.3089629923610L, 2.244714165829938L, 0.005272120927625503L}}},
      {"R22", 21, false,
       {{295.3333333333333L, 248.8697118755455L, 269.9649376355742L, 242.6507635862808L, 1.059683083854221L, 0.1097283738098391L},
        {479.9166666666667L, 9954.788475021822L, 355.8134762302736L, 321.9942868889987L, 0.9830040753522159L, 0.003396519187517894L},
        {258.4166666666667L, 7466.091356266366L, 33.00087747032647L, 27.39933915720519L, 0.1118502507304526L, 0.0007500961330224409L},
        {221.5L, 59.08091197662559L, 59.79887578157468L, 53.53623611148430L, 0.2715160523167988L, 0.1059773729448336L},
        {332.25L, 2379.080966228205L, 220.1483778840745L, 204.1061162780088L, 0.7204843609865192L, 0.006741542663435421L}}},
      {"R500", 23, false,
       {{302.9288888888889L, 222.8040819287239L, 249.7032670375822L, 225.3387384565158L, 0.9585486354316475L, 0.1093296065378168L},
        {492.2594444444444L, 8912.163277148957L, 362.0592892563780L, 332.1362975840158L, 0.9831993018042479L, 0.003356794791954207L},
        {265.0627777777778L, 6684.122457861718L, 37.21351082396448L, 31.91092345074795L, 0.1283825212987881L, 0.0007931336043396928L},
        {227.1966666666667L, 56.82007841332690L, 56.23394108441393L, 50.66649783559569L, 0.2478883520997142L, 0.09796182911393088L},
        {340.795L, 2128.480093013963L, 211.5380444346482L, 197.2959184102292L, 0.6832915969917623L, 0.006689723181193265L}}},
      {"R502", 24, false,
       {{284.2488888888889L, 203.7400780131144L, 202.4352511459273L, 182.0536126434925L, 0.8218339111903025L, 0.1000150927077917L},
        {461.9044444444444L, 8149.603120524576L, 299.5507581914954L, 274.3525317717344L, 0.8522175470366503L, 0.003091266375791196L},
        {248.7177777777778L, 6112.202340393432L, 19.94650231272472L, 15.61618276163142L, 0.06447394946577156L, 0.0007083128789428447L},
        {213.1866666666667L, 48.81521151128661L, 35.71898422258882L, 31.04291588241569L, 0.1706762342960656L, 0.09576980205242297L},
        {319.78L, 1950.369775518726L, 172.4092310079713L, 160.3675026463656L, 0.5821594839211681L, 0.006172694501820191L}}},
      {"Ammonia", 3, false,
       {{324.3422222222222L, 565.370098039776L, 1561.816436733875L, 1410.392598455383L, 5.606950118175191L, 0.2677714871885428L},
        {527.0561111111111L, 22614.80392159104L, 1750.286803777109L, 1565.561499581842L, 4.541700551969002L, 0.008166509644067816L},
        {283.7994444444444L, 16961.10294119328L, 257.9436509721681L, 230.7492951754400L, 0.8954608648423303L, 0.001602978143470340L},
        {243.2566666666667L, 119.9798961358424L, 453.7423739777649L, 419.0362134517340L, 1.868929908795648L, 0.2892018088799151L},
        {364.885L, 5301.727071494792L, 1201.637474640715L, 1115.777368907447L, 3.669122626483206L, 0.01619112283448408L}}},
      {"R123", 17, false,
       {{365.4622222222222L, 183.0902799200762L, 282.7097316390663L, 263.6099661299278L, 0.9228995186386834L, 0.1042955220263859L},
        {593.8761111111111L, 7323.611196803050L, 440.5446987829023L, 417.0130328104702L, 1.086208909963256L, 0.003212405128182178L},
        {319.7794444444444L, 5492.708397602287L, 90.28014867320562L, 86.37586554570139L, 0.3142055342240710L, 0.0007106531346803447L},
        {274.0966666666667L, 34.11863550186265L, 94.04223415142353L, 89.64781944066918L, 0.3549436392813153L, 0.1287692900043374L},
        {411.145L, 1695.328363366200L, 264.5255418280334L, 253.1363652591183L, 0.7755849078623770L, 0.006716475168968588L}}},
      {"Propane", 32, false,
       {{295.8533333333333L, 211.8133044597239L, 519.2425679402981L, 465.2488153162718L, 2.061971045132572L, 0.2548550198837095L},
        {480.7616666666667L, 8472.532178388956L, 804.0467295465570L, 737.6075202029445L, 2.204751677341244L, 0.007839965364247377L},
        {258.8716666666667L, 6354.399133791717L, 70.31572988631130L, 58.70138967103722L, 0.2396018483313959L, 0.001827355180089669L},
        {221.89L, 66.48564081469478L, 105.6320380844112L, 93.33014739858236L, 0.4791734805634132L, 0.1849894324818322L},
        {332.835L, 2105.087399381000L, 448.2196904910560L, 415.5917952959698L, 1.469327004586994L, 0.01549607973760219L}}},
      {"R141b", 38, false,
       {{381.88L, 212.5003842608813L, 366.2789183057023L, 340.1573171940875L, 1.163913300606979L, 0.1228974831840644L},
        {620.555L, 8500.015370435253L, 553.7847064472110L, 521.7765324989410L, 1.320573368466100L, 0.003764819012004418L},
        {334.145L, 6375.011527826440L, 121.9883562367303L, 116.4858299545896L, 0.4136067063102454L, 0.0008629468874435057L},
        {286.41L, 49.84228904227658L, 129.1535136286562L, 123.1699625644584L, 0.4726657012132872L, 0.1200228507461458L},
        {429.615L, 2012.847628447886L, 338.2222390391124L, 322.7869937101334L, 0.9617502875287460L, 0.007666648492871019L}}},
      {"R407C", 44, true,
       {{287.9555555555556L, 229.9401557271528L, 283.8158413387569L, 257.2232455436142L, 1.139221247982789L, 0.1156242228498451L},
        {467.9277777777778L, 9197.606229086112L, 403.9206058165388L, 370.4178361317529L, 1.158230993154208L, 0.003641738980619068L},
        {251.9611111111111L, 6898.204671814584L, 29.54185434430436L, 24.27271886604727L, 0.1044403751674458L, 0.0007636708346154309L},
        {215.9666666666667L, 45.11869741279992L, 54.68111773551634L, 48.56737389034583L, 0.2631945038308682L, 0.1354732660581143L},
        {323.95L, 2096.084851437067L, 235.5913061316801L, 220.0771262985567L, 0.8066514198185833L, 0.007399849336756886L}}},
      {"R404A", 46, true,
       {{276.24L, 186.8093120040111L, 230.7989429783508L, 208.2365643394905L, 0.9514312755990437L, 0.1207505945251983L},
        {448.89L, 7472.372480160442L, 355.3733153287577L, 327.2806704212556L, 1.032473764230227L, 0.003758694538220793L},
        {241.71L, 5604.279360120332L, 15.14787052973597L, 10.69810491060805L, 0.04566334886164288L, 0.0007938167817732417L},
        {207.18L, 34.77046447753614L, 31.87762070113145L, 26.68289707197129L, 0.1639806502545188L, 0.1493670729045395L},
        {310.77L, 1716.959832278177L, 195.5634626878773L, 182.3704822486778L, 0.6757463816454084L, 0.007682201581644988L}}},
      {"R507A", 63, false,
       {{275.1111111111111L, 185.7447614779459L, 226.0169676385595L, 203.8276992088380L, 0.9343488521916751L, 0.1194343705814819L},
        {447.0555555555556L, 7429.790459117837L, 349.2958659296699L, 321.6450771630907L, 1.016469093013453L, 0.003720778991517360L},
        {240.7222222222222L, 5572.342844338378L, 13.83759219590952L, 9.453048994810893L, 0.04036079085244342L, 0.0007866642970063012L},
        {206.3333333333333L, 34.45578390468467L, 30.09809785589289L, 24.98930642112801L, 0.1558062777193300L, 0.1482377974586785L},
        {309.5L, 1711.035733020461L, 191.4483918874232L, 178.4814510905529L, 0.6622384778372433L, 0.007576722198782794L}}},
  };
  static constexpr Extended kFloors[6] = {0, 0, 100, 100, 1, 0};
  for (const auto& fluid : fluids) {
    const Extended tc = Make(fluid.code)->T_crit(), pc = Make(fluid.code)->P_crit();
    const GridStateRec states[] = {{P, 0.8L * tc, 0.05L * pc, {}},
                                   {P, 1.3L * tc, 2 * pc, {}},
                                   {P, 0.7L * tc, 1.5L * pc, {}},
                                   {X, 0.6L * tc, 0.3L, {}},
                                   {X, 0.9L * tc, 0.7L, {}}};
    for (size_t n = 0; n < std::size(states); ++n) {
      const std::string where = std::string(fluid.name) + " state " + std::to_string(n);
      const std::array<Extended, 8> state = Forward(fluid.code, states[n], where);
      for (int32_t k = 1; k <= 6; ++k) {
        const Extended ref = fluid.refs[n][k - 1];
        EXPECT_NEAR(state[k], ref, 1e-9L * std::max(std::fabs(ref), kFloors[k - 1])) << where << " " << Letter(k);
      }
      const bool wet = state[X] >= 0 && state[X] <= 1;
      ExpectRoundTrips(fluid.code, state, wet && fluid.blend ? 1e-3L : 1e-6L, where, fluid.blend);
    }
  }
}

// Values outside the formulation, given or reached, end with a message.
TEST_F(MartinHouRoundTripTest, ValuesOutsideTheRangesAreRefused) {
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator wanted, kind1;
    Extended value1;
    PropertyIndicator kind2;
    Extended value2;
    int32_t error;
  } cases[] = {
      {"R134a below 0.4 TCrit", kR134aMH, H, T, 140, P, 1, 137},
      {"R134a at absolute zero", kR134aMH, H, T, 0, P, 100, 137},
      {"R134a below absolute zero", kR134aMH, H, T, -5, P, 100, 143},
      {"R134a below absolute zero, given (T, x)", kR134aMH, P, T, -5, X, 0.5L, 143},
      {"R134a above 1.6 TCrit", kR134aMH, H, T, 700, P, 100, 137},
      {"R134a wet below 0.4 TCrit", kR134aMH, H, T, 140, X, 0.5L, 137},
      {"R134a above ten times PCrit", kR134aMH, H, T, 400, P, 50000, 140},
      {"R114 at 10 GPa", kR114MH, H, T, 400, P, 1e7L, 140},
      {"R134a at no pressure", kR134aMH, V, T, 400, P, 0, 140},
      {"R134a (P, h) at no pressure", kR134aMH, T, P, 0, H, 300, 140},
      {"R134a (P, h) at a negative pressure", kR134aMH, T, P, -1, H, 300, 357},
      {"R134a volume below the co-volume", kR134aMH, P, T, 400, V, 1e-5L, 140},
      {"R134a negative volume", kR134aMH, P, T, 400, V, -1, 1131},
      {"R134a (h, v) at no volume", kR134aMH, T, H, 300, V, 0, 1131},
      {"R134a T and h of a state hotter than 1.6 TCrit", kR134aMH, P, T, 400, H, 5000, 1132},
      {"R134a P and h of a state hotter than 1.6 TCrit", kR134aMH, T, P, 100, H, 5000, 1132},
      {"R134a h and s of no state", kR134aMH, T, H, 5000, S, 0.1L, 1132},
      {"R134a wet above TCrit", kR134aMH, P, T, 380, X, 0.5L, 209},
      {"R134a wet above PCrit", kR134aMH, T, P, 5000, X, 0.5L, 209},
      {"R407C wet above its bubble pressure at TCrit", 44, T, P, 4900, X, 0, 209},
      {"R134a quality above 1", kR134aMH, P, T, 300, X, 1.5L, 211},
      {"R134a h and u", kR134aMH, T, H, 300, U, 280, 205},
      // The published R410A set turns back on its isotherms above TCrit a
      // little above PCrit: the states beyond are no states of the blend.
      {"R410A beyond the loop, given (T, P)", kR410AMH, H, T, 369.45L, P, 7389.46L, 1153},
      {"R410A beyond the loop, given (T, v)", kR410AMH, P, T, 414.33L, V, 0.00073320261883171725L, 1153},
      {"R410A beyond the loop, far", kR410AMH, H, T, 507.56L, P, 36454.7L, 1153},
      {"R410A beyond the loop at 400 K", kR410AMH, H, T, 400, P, 9000, 1153},
      {"R410A beyond the loop at 500 K", kR410AMH, H, T, 500, P, 17000, 1153},
      // Within 0.8 K of TCrit R134a's equation has no vapour at the vapour
      // pressure (R12's within 0.6 K).
      {"R134a saturated vapour 0.7 K below TCrit", kR134aMH, H, T, 373.56L, X, 1, 1157},
      {"R12 saturated vapour 0.5 K below TCrit", 16, H, T, 384.64L, X, 1, 1157},
      // The compressed liquid takes its h and s through the saturated
      // vapour, so its volume is refused with them.
      {"R134a compressed liquid 0.37 K below TCrit", kR134aMH, V, T, 373.8820115L, P, 4214.585318L, 1157},
      {"R134a saturated liquid 0.37 K below TCrit", kR134aMH, P, T, 373.8820115L, X, 0, 1157},
      {"R12 compressed liquid 0.5 K below TCrit", 16, H, T, 384.64L, P, 5000, 1157},
      // R507A's isotherms turn back from TCrit to 0.76 K above it; R407C's
      // bubble pressure lies above the vapour branch from 8.5 K to 2.9 K
      // below TCrit, so that its saturated liquid there has no vapour to
      // take h and s from.
      {"R507A beyond the loop 0.2 K above TCrit", 63, H, T, 344.1L, P, 3869, 1153},
      {"R407C saturated liquid 5 K below TCrit", 44, H, T, 355, X, 0, 1157},
      {"R407C compressed liquid 5 K below TCrit", 44, H, T, 355, P, 10000, 1157},
      // Closer still the vapour branch reaches the vapour pressure again,
      // but denser than the saturated liquid's fit (R500's 5 mK below TCrit
      // at 1.83e-3 against 1.95e-3 m^3/kg): no saturated state, nor the
      // compressed liquid whose h and s come through it.
      {"R500 saturated liquid 5 mK below TCrit", 23, V, T, 378.656111L, X, 0, 1247},
      {"R500 saturated vapour 5 mK below TCrit", 23, H, T, 378.656111L, X, 1, 1247},
      {"R500 wet 5 mK below TCrit by (P, x)", 23, T, P, 4426.248467L, X, 0.5L, 1247},
      {"R500 compressed liquid 5 mK below TCrit", 23, H, T, 378.656111L, P, 4500, 1247},
      {"Ammonia saturated vapour 5 mK below TCrit", 3, V, T, 405.4227778L, X, 1, 1247},
      {"R12 saturated liquid 5 mK below TCrit", 16, H, T, 385.1616667L, X, 0, 1247},
      {"R13 saturated vapour 0.5 mK below TCrit", 18, S, T, 301.9995L, X, 1, 1247},
      {"R502 saturated liquid 1 mK below TCrit", 24, V, T, 355.3101111L, X, 0, 1247},
  };
  for (const auto& c : cases) {
    ErrParam = {};
    TakeCache();
    Of(c.code, c.wanted, c.kind1, c.value1, c.kind2, c.value2);
    EXPECT_EQ(ErrCode, c.error) << c.name;
  }
}

// Pairs that two states fit are refused naming both, never answered with
// the other: the saturated vapour's h and u pass a maximum close to TCrit,
// and near a blend's bubble line the map from (T, x) to (h, s) folds, since
// the dome's pressure is the bubble-line fit's, not the equation's own.
//
// Where the row lists them, the states named are given exactly (by T and x,
// or T and P for a liquid), found apart from ZOL at 40 digits (mpmath) from
// the coefficient records as the states of the given values: the forward
// calls there must give the values back.
TEST_F(MartinHouRoundTripTest, PairsOfTwoStatesNameBoth) {
  struct NamedStateRec {
    PropertyIndicator kind2;  // X, or P for a compressed liquid
    Extended T, second;
  };
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator kind1;
    Extended value1;
    PropertyIndicator kind2;
    Extended value2;
    const char* first;
    const char* second;
    std::vector<NamedStateRec> states = {};
  } cases[] = {
      {"R134a saturated vapour 1.2 K below TCrit (h, x)", kR134aMH, H, 254.959795444628L, X, 1, "T = 288.473 K",
       "T = 373.006 K", {{X, 288.473171030491L, 1}, {X, 373.006L, 1}}},
      {"R134a saturated vapour 1.2 K below TCrit (u, x)", kR134aMH, U, 244.542864081646L, X, 1, "T = 308.527 K",
       "T = 373.006 K", {{X, 308.5265823098333L, 1}, {X, 373.006L, 1}}},
      {"R407C saturated liquid (h, s)", 44, H, -50.6962044525625L, S, -0.25018476431735L, "T = 180.294 K",
       "T = 192.86 K", {{X, 180.2937244294853L, 0.05495089075780568L}, {X, 192.86L, 0}}},
      // The liquid a millionth above its bubble pressure 1.3 K below TCrit
      // and the saturated liquid there differ beyond the digits shown.
      {"R407C liquid at its bubble pressure near TCrit (h, v)", 44, H, 183.165016L, V, 0.00155601386L,
       "T = 357.056 K", "T = 357.968 K, P = 4576.14 kPa",
       {{X, 357.0556362989078L, 0.1417751011186031L}, {P, 357.9675420218371L, 4576.143951498772L}}},
      // Close to the highest pressure h at a fixed T passes its minimum
      // between the two.
      {"R404A dense fluid near the highest pressure (T, h)", 46, T, 546.98L, H, 448.5965487L,
       "T = 546.98 K, P = 36200 kPa", "T = 546.98 K, P = 34650 kPa"},
      // R507A's fluid 1e-4 kPa below its highest pressure, whose isentrope
      // is in the range only over 0.9 K, and the compressed liquid of the
      // same h and s at 338.5837061 K and 35805.57473 kPa (the record's
      // equations at 40 digits, mpmath).
      {"R507A fluid beside the highest pressure (h, s)", 63, H, 208.053366994562L, S, 0.558006221496189L,
       "T = 338.584 K, P = 35805.6 kPa", "T = 345.52 K, P = 37144 kPa"},
      // Along a line of one u, s of R407C's wet states passes a minimum a few
      // kelvin above the lowest temperature (both states within its first
      // sweep cell); R141b's s at one quality likewise.
      {"R407C wet of little quality near its lowest temperature (u, s)", 44, U, -99.6627418021672992L, S,
       -0.560231089104007009L, "T = 144.244 K", "T = 147.84 K",
       {{X, 144.2441754000011L, 0.02796798807999556L}, {X, 147.8402942830956L, 0.01400823090434325L}}},
      {"R141b wet near its lowest temperature (s, x)", 38, S, 0.568862259315028894L, X, 0.5408082825L,
       "T = 191.439 K", "T = 191.522 K",
       {{X, 191.4390787458507L, 0.5408082825L}, {X, 191.5216593008139L, 0.5408082825L}}},
      // R407C's liquid at 37 MPa: its h passes a maximum half a kelvin below
      // where its saturated liquid ends (8.5 K below TCrit).
      {"R407C liquid at 37 MPa (P, h)", 44, P, 37088.44342L, H, 212.241681669952461L, "T = 350.382 K",
       "T = 351.224 K", {{P, 350.3824604293433L, 37088.44342L}, {P, 351.2240384000005L, 37088.44342L}}},
      // R410A's isobar just above PCrit is cut by the loop of its isotherms
      // from 348.2 K to 354 K: u recurs on either side; just below TCrit its
      // vapour's volume falls and rises again along an isobar.
      {"R410A either side of its loop (P, u)", kR410AMH, P, 5036.750488L, U, 266.258217524180836L, "T = 348.05 K",
       "T = 354.028 K"},
      {"R410A vapour just below TCrit (P, v)", kR410AMH, P, 4846.866828L, V, 0.00291448424474309379L,
       "T = 344.63 K", "T = 344.824 K"},
      // Four states, more than the message's argument holds.
      {"R410A isotherm just below TCrit (T, h)", kR410AMH, T, 344.6210571L, H, 268.067831693243602L,
       "P = 4846.04 kPa", "P = 30022.2 kPa"},
      // Near the lowest temperature a mixture's s falls before it rises
      // (R141b's at x = 0.55 is least near 194 K). The ten digits of x leave
      // the warmer one's pressure open across its sixth digit, so it is
      // written to five.
      {"R141b wet state near its lowest temperature (s, x)", 38, S, 0.582237592885254L, X, 0.5501735892L,
       "T = 191.567 K, P = 0.095635 kPa", "T = 196.392 K, P = 0.15636 kPa",
       {{X, 191.5673799999833L, 0.5501735892L}, {X, 196.391701485272L, 0.5501735892L}}},
      // Along R14's and R11's isentropes close to the highest pressure u
      // passes a minimum: the fluid a few kPa below that pressure and another
      // a kelvin colder (both within the last cell of a sweep over T) have
      // the u and s of a wet state too.
      {"R14 dense fluid beside the highest pressure (u, s)", 20, U, 180.67623959952357L, S, 1.9985467733489253L,
       "T = 246.688 K, P = 35946.2 kPa", "T = 247.761 K, P = 37445.3 kPa",
       {{X, 197.03009336322847L, 0.1622046778461621L}, {P, 246.68814020074748L, 35946.223023706537L},
        {P, 247.7612797L, 37445.2551L}}},
      {"R11 dense fluid beside the highest pressure (u, s)", 15, U, 197.136818594895L, S, 0.60041984329691699L,
       "T = 511.734 K, P = 42075.6 kPa", "T = 514.05 K, P = 44086.6 kPa",
       {{X, 429.98721074575434L, 0.19191538631407995L}, {P, 511.7339307689641L, 42075.612669277151L},
        {P, 514.0503171L, 44086.5909L}}},
      // R407C's wet states 2.6 K below TCrit, beside the band where its
      // bubble pressure lies above the vapour branch: u (or s) and v recur
      // a tenth of a kelvin apart there, and again 11 K colder.
      {"R407C wet state beside its band near TCrit (u, v)", 44, U, 171.93968691681555L, V, 0.001522068045081686L,
       "T = 346.257 K", "T = 357.329 K",
       {{X, 346.256896002729L, 0.1057879925580899L}, {X, 357.2315942206626L, 0.04986189990510762L},
        {P, 357.3288405L, 4515.398139L}}},
      {"R407C wet state beside its band near TCrit (s, v)", 44, S, 0.61815078278396939L, V, 0.001522068045081686L,
       "T = 346.798 K", "T = 357.329 K",
       {{X, 346.7979902097739L, 0.1067519078532434L}, {X, 357.2995977162685L, 0.03991149385259911L},
        {P, 357.3288405L, 4515.398139L}}},
      // Four wet states of R407C within 5 K of TCrit have this u and v to
      // ten digits, more than the message holds whole: each is named by its
      // T, the last (the one these values were taken from) too. Their T and
      // x as the refusal found them; the forward calls give u and v back.
      {"R407C four wet states near TCrit (u, v)", 44, U, 186.5713997L, V, 0.001645761168L, "T = 353.661 K",
       "T = 358.591 K",
       {{X, 353.660576717L, 0.1853882545L}, {X, 353.880983666L, 0.1889937432L}, {X, 357.345946262L, 0.2617948714L},
        {X, 358.591244415L, 0.07439758718L}}},
  };
  for (const auto& c : cases) {
    TakeCache();
    ErrParam = {};
    Of(c.code, c.kind1 == T ? P : T, c.kind1, c.value1, c.kind2, c.value2);
    EXPECT_EQ(ErrCode, 1151) << c.name;
    EXPECT_NE(ErrParam[3].find(c.first), std::string::npos) << c.name << ": " << ErrParam[3];
    EXPECT_NE(ErrParam[3].find(c.second), std::string::npos) << c.name << ": " << ErrParam[3];
    // Each state once, and the whole list within the message.
    EXPECT_EQ(ErrParam[3].find(c.second), ErrParam[3].rfind(c.second)) << c.name << ": " << ErrParam[3];
    const std::string text = GetMessageText(1151);
    EXPECT_TRUE(text.ends_with("Give another pair of properties.")) << c.name << ": " << text;
    EXPECT_NE(text.find(ErrParam[3]), std::string::npos) << c.name << ": " << text;
    static constexpr Extended kFloors[8] = {0, 0, 0, 100, 100, 1, 0, 1};
    for (const NamedStateRec& st : c.states) {
      for (const auto& [kind, value] : {std::pair{c.kind1, c.value1}, std::pair{c.kind2, c.value2}}) {
        if (kind == T || kind == st.kind2) continue;
        TakeCache();
        const Extended there = Of(c.code, kind, T, st.T, st.kind2, st.second);
        EXPECT_LE(ErrCode, 0) << c.name;
        EXPECT_NEAR(there, value, 1e-9L * std::max(std::fabs(value), kFloors[kind]))
            << c.name << ": " << Letter(kind) << " at T = " << static_cast<double>(st.T);
      }
    }
  }
}

// R407C's bubble line ends above its PCrit of 4599 kPa (4739 kPa 0.1 K below
// TCrit): its saturated liquid there is found from P and x. The bubble
// pressures are the record's bubble line evaluated apart (mpmath).
TEST_F(MartinHouRoundTripTest, BlendBubbleLineAbovePCrit) {
  const std::pair<Extended, Extended> bubble[] = {
      {0.1L, 4738.945707073457L}, {1.0L, 4660.533139042090L}, {2.0L, 4574.154718085509L}};
  for (const auto& [below, bubbleP] : bubble) {
    const Extended t = Make(44)->T_crit() - below;
    TakeCache();
    const Extended p = Of(44, P, T, t, X, 0);
    ASSERT_LE(ErrCode, 0);
    EXPECT_NEAR(p, bubbleP, 1e-9L * bubbleP) << static_cast<double>(below) << " K below TCrit";
    TakeCache();
    EXPECT_NEAR(Of(44, T, P, p, X, 0), t, 1e-6L * t) << static_cast<double>(below) << " K below TCrit";
    EXPECT_LE(ErrCode, 0);
  }
}

// Close to TCrit, R407C's wet states that P with x gives (above PCrit too,
// up to the bubble pressure at TCrit; toward the bubble line there the
// equation has no vapour at P) come back from P with h, u, s or v;
// where P and v of a (T, x) state fit no (P, x) state, which happens within
// a few tenths of a kelvin of TCrit, that (T, x) state is the answer.
//
// The wet states by P and x carry their T, h, u, s and v evaluated apart from
// ZOL at 40 digits (mpmath) from the record: T between the bubble and dew
// temperatures of P by the quality, the liquid's volume at the bubble
// temperature, the vapour's at T and P.
TEST_F(MartinHouRoundTripTest, BlendWetStatesNearTCritComeBackFromP) {
  constexpr int32_t kR407C = 44;
  static constexpr Extended kFloors[8] = {0, 0, 0, 100, 100, 1, 0, 1};
  const struct {
    Extended p, x;
    Extended ref[5];  // T, h, u, s, v
  } wet[] = {
      {4252.8L, 0.5L, {355.1949781030157L, 225.9796812214105L, 216.3659271452186L, 0.7516595013929024L,
                       0.002260065182042669L}},
      {4252.8L, 0.9L, {356.0576241667494L, 258.5167579049115L, 244.8053267655729L, 0.8432831727638984L,
                       0.003223374331026140L}},
      {4656.03L, 0.1L, {359.0503084605769L, 201.1211243870507L, 193.2394647288208L, 0.6801972122074033L,
                        0.001692407039181046L}},
      {4656.03L, 0.5L, {359.6812918900384L, 229.7309225658065L, 220.6121213410077L, 0.7599096539499051L,
                        0.001958055035480725L}},
  };
  for (const auto& [p, x, ref] : wet) {
    char where[60];
    std::snprintf(where, sizeof where, "P = %Lg kPa, x = %Lg", p, x);
    std::array<Extended, 8> state{};
    state[P] = p, state[X] = x;
    const PropertyIndicator kinds[] = {T, H, U, S, V};
    for (size_t n = 0; n < std::size(kinds); ++n) {
      const PropertyIndicator k = kinds[n];
      TakeCache();
      state[k] = Of(kR407C, k, P, p, X, x);
      ASSERT_LE(ErrCode, 0) << where;
      EXPECT_NEAR(state[k], ref[n], 1e-9L * std::max(std::fabs(ref[n]), kFloors[k])) << where << " " << Letter(k);
    }
    for (PropertyIndicator b : {H, U, S, V}) {
      TakeCache();
      for (PropertyIndicator k : {T, V, X}) {
        if (k == b) continue;
        const Extended value = Of(kR407C, k, P, p, b, state[b]);
        EXPECT_TRUE(ErrCode <= 0 && std::fabs(value - state[k]) <= 1e-6L * std::fabs(state[k]))
            << where << " from (P," << Letter(b) << "): " << Letter(k) << " = " << static_cast<double>(value)
            << " for " << static_cast<double>(state[k]) << " (error " << ErrCode << ")";
      }
    }
  }
  for (const Extended below : {0.14L, 0.2L}) {
    const Extended t = Make(kR407C)->T_crit() - below;
    TakeCache();
    const Extended p = Of(kR407C, P, T, t, X, 0.3L);
    TakeCache();
    const Extended v = Of(kR407C, V, T, t, X, 0.3L);
    ASSERT_LE(ErrCode, 0);
    TakeCache();
    EXPECT_NEAR(Of(kR407C, T, P, p, V, v), t, 1e-6L * t) << static_cast<double>(below) << " K below TCrit";
    EXPECT_LE(ErrCode, 0);
    EXPECT_NEAR(Of(kR407C, X, P, p, V, v), 0.3L, 1e-6L) << static_cast<double>(below) << " K below TCrit";
  }
}

// R407C's wet state 2.6 K below TCrit, just beside the band where its bubble
// pressure lies above the vapour branch, given by T and P inside its glide:
// its h and s fit it alone, though along the line of its h the quality falls
// through zero a few tenths of a kelvin away, within the first cell next to
// the band. Values evaluated apart from ZOL at 40 digits (mpmath) from the
// record: the quality of P between the lines, h, s, v.
TEST_F(MartinHouRoundTripTest, BlendWetStateBesideItsBandNearTCritComesBackFromHAndS) {
  constexpr int32_t kR407C = 44;
  const Extended t = 357.3288405L, p = 4515.398139L;
  const std::pair<PropertyIndicator, Extended> refs[] = {
      {X, 0.035479784145121102L}, {H, 178.81396667665902L}, {S, 0.61815078278396939L}, {V, 0.001522068045081686L}};
  std::array<Extended, 8> state{};
  state[T] = t, state[P] = p;
  for (const auto& [k, ref] : refs) {
    TakeCache();
    state[k] = Of(kR407C, k, T, t, P, p);
    ASSERT_LE(ErrCode, 0) << Letter(k);
    EXPECT_NEAR(state[k], ref, 1e-9L * std::fabs(ref)) << Letter(k);
  }
  TakeCache();
  for (const PropertyIndicator k : {T, P, X, V}) {
    const Extended value = Of(kR407C, k, H, state[H], S, state[S]);
    EXPECT_TRUE(ErrCode <= 0 && std::fabs(value - state[k]) <= 1e-6L * std::fabs(state[k]))
        << Letter(k) << " = " << static_cast<double>(value) << " for " << static_cast<double>(state[k]) << " (error "
        << ErrCode << ")";
  }
}

// Within a few hundredths of a kelvin of TCrit a mixture's volume moves
// fast with T: the saturation temperature from P, left some 1e-7 K off by
// the secant's step tolerance, put v a millionth off (R114 0.03 K below).
TEST_F(MartinHouRoundTripTest, WetStatesNearTCritComeBackFromPAndX) {
  const struct {
    int32_t code;
    Extended below, x;  // K below TCrit
  } cases[] = {{kR114MH, 0.0303939L, 0.8082891698L}, {kR22MH, 0.05L, 0.2L}};
  for (const auto& c : cases) {
    TakeCache();
    const Extended t = Make(c.code)->T_crit() - c.below;
    const Extended p = Of(c.code, P, T, t, X, c.x), v = Of(c.code, V, T, t, X, c.x);
    ASSERT_LE(ErrCode, 0) << c.code;
    TakeCache();
    EXPECT_NEAR(Of(c.code, T, P, p, X, c.x), t, 1e-12L * t) << c.code;
    TakeCache();
    EXPECT_NEAR(Of(c.code, V, P, p, X, c.x), v, 1e-9L * v) << c.code;
    EXPECT_LE(ErrCode, 0) << c.code;
  }
}

// A thin vapour (several thousand cubic metres a kilogram) is an ideal gas:
// its pressure keeps falling as 1/v.
TEST_F(MartinHouRoundTripTest, ThinVapourPressureFallsAsOneOverV) {
  const Extended R = 8.314462618L / 102.03L;
  for (const Extended v : {1e4L, 1e5L}) {
    TakeCache();
    const Extended p = Of(kR134aMH, P, T, 400, V, v);
    EXPECT_LE(ErrCode, 0);
    EXPECT_NEAR(p, R * 400 / v, 1e-4L * R * 400 / v) << static_cast<double>(v);
  }
}

// A vapour a millionth below its dew pressure and a liquid a millionth above
// its bubble pressure are single-phase states of their own: the forward call
// answers them, and each pair of the state's values gives it back, not the
// saturated state nor a refusal. Low temperatures, where the vapour pressure
// is a fraction of a kilopascal, up to 0.9 TCrit. The states' P, h, u, s and
// v (the vapour's and the liquid's at each temperature) are evaluated apart
// from ZOL at 40 digits (mpmath) from the records, and the forward calls must
// meet them.
TEST_F(MartinHouRoundTripTest, StatesAMillionthOffTheSaturationLinesAreSinglePhase) {
  const struct {
    const char* name;
    int32_t code;
    bool blend;
    Extended refs[3][2][5];  // at 0.42, 0.8, 0.9 TCrit: the vapour's and the liquid's P, h, u, s, v
  } fluids[] = {
      {"Ammonia", 3, false,
       {
        {{0.5742775901840389L, 1276.465292662058L, 1193.380041305963L, 7.732231304483402L, 144.6455190462928L},
         {0.5742787387403678L, -265.8260608957262L, -265.8268156598624L, -1.325111960200198L, 0.001313988103999657L}},
        {{2096.334491848179L, 1473.368610497315L, 1344.155079797674L, 4.755912353804763L, 0.06162406302239217L},
         {2096.338684521356L, 426.0224177517349L, 422.2844139891749L, 1.526793747718541L, 0.001782712054172499L}},
        {{5301.721769767721L, 1440.772277465643L, 1322.863997698376L, 4.324489011158958L, 0.02223464941814284L},
         {5301.732373221864L, 643.6571957662979L, 632.5759299340279L, 2.139937661512839L, 0.002089654506031881L}}}},
      {"R22", 21, false,
       {
        {{0.3163971576653773L, 195.4819293570106L, 180.5773825642081L, 1.356446517544455L, 47.09655242397161L},
         {0.3163977904603255L, -76.33125867670517L, -76.33145456879265L, -0.3966101265782449L, 0.0006189938979172494L}},
        {{966.4613007607759L, 257.1191266652965L, 233.4665735157659L, 0.8969603776594513L, 0.02446788743962976L},
         {966.4632336853103L, 71.37004570273291L, 70.56770167702202L, 0.2680171643417631L, 0.0008300002084999272L}},
        {{2379.078587147239L, 262.7103100186611L, 240.7759273877851L, 0.8485857210082297L, 0.009217635755171770L},
         {2379.083345309171L, 120.8373364206649L, 118.5433193725620L, 0.4215817365629270L, 0.0009640285587530969L}}}},
      {"R500", 23, false,
       {
        {{0.3989853340044376L, 164.4948569658402L, 151.1887771676185L, 1.106545620673576L, 33.34234239800486L},
         {0.3989861319759036L, -61.61273084724178L, -61.61299087769690L, -0.3151687018694357L, 0.0006515823788770642L}},
        {{873.9783647059036L, 236.9775971384422L, 216.0601186258163L, 0.8123541543594410L, 0.02392828458269426L},
         {873.9801126643809L, 75.31369099118438L, 74.54630030815411L, 0.2786880667949919L, 0.0008778450956182156L}},
        {{2128.477964533870L, 248.4827432961650L, 229.0678766050331L, 0.7916983449166088L, 0.009119439992383778L},
         {2128.482221494056L, 125.3338741601853L, 123.1614413089611L, 0.4303430178852548L, 0.001020420676417503L}}}},
      {"R141b", 38, false,
       {
        {{0.2323423122957996L, 235.7061927716986L, 221.4508509667735L, 1.188310589613300L, 61.34119655015339L},
         {0.2323427769808889L, -34.14330414075528L, -34.14346868434034L, -0.1576507629431355L, 0.0007080349488632049L}},
        {{817.7335650387763L, 353.8139805545765L, 331.1676538750409L, 1.043656494341064L, 0.02768782612320789L},
         {817.7352005075418L, 176.4779952773707L, 175.6984683459215L, 0.5792832521050665L, 0.0009530624226602035L}},
        {{2012.845615600258L, 379.2106484875878L, 358.1070574299412L, 1.057157020530425L, 0.01048211239418970L},
         {2012.849641295515L, 242.5827430789201L, 240.3736021887005L, 0.7391349801286858L, 0.001097273763965010L}}}},
      {"R407C", 44, true,
       {
        {{0.07660658861452653L, 194.4932748515177L, 179.9102245266932L, 1.489241958963180L, 190.3203233495021L},
         {0.2238434904857514L, -99.86786481196379L, -99.86800454569727L, -0.5612779268154209L, 0.0006241079418839500L}},
        {{750.9356978895902L, 271.8480440943969L, 248.3562621594853L, 0.9933084677685005L, 0.03127635443194844L},
         {894.7673170067154L, 73.32131410033816L, 72.56264195273441L, 0.2898764619618587L, 0.0008477092921225316L}},
        {{2027.084379468478L, 281.8398079065399L, 260.0841186739128L, 0.9516377205209306L, 0.01073010409084371L},
         {2257.083479910050L, 127.1663462312579L, 124.9302546777716L, 0.4672348410917156L, 0.0009904780932308388L}}}},
  };
  static constexpr Extended kFloors[8] = {0, 0, 0, 100, 100, 1, 0, 1};
  const Extended fractions[] = {0.42L, 0.8L, 0.9L};
  for (const auto& fluid : fluids) {
    const Extended tc = Make(fluid.code)->T_crit();
    for (size_t f = 0; f < std::size(fractions); ++f) {
      const Extended fraction = fractions[f];
      for (const bool vapour : {true, false}) {
        const Extended t = fraction * tc;
        TakeCache();
        const Extended psat = Of(fluid.code, P, T, t, X, vapour ? 1 : 0);
        ASSERT_LE(ErrCode, 0) << fluid.name;
        const GridStateRec given{P, t, psat * (vapour ? 1 - 1e-6L : 1 + 1e-6L), {}};
        char where[80], named[80];
        std::snprintf(where, sizeof where, "%s %s at T = %.6Lg", fluid.name, vapour ? "vapour" : "liquid", t);
        std::snprintf(named, sizeof named, "T = %.6Lg K, P = %.6Lg kPa", t, given.second);
        const std::array<Extended, 8> state = Forward(fluid.code, given, where);
        EXPECT_EQ(state[X], vapour ? 100 : -100) << where;
        const Extended* ref = fluid.refs[f][vapour ? 0 : 1];
        for (PropertyIndicator k : {P, H, U, S, V}) {
          EXPECT_NEAR(state[k], ref[k - P], 1e-9L * std::max(std::fabs(ref[k - P]), kFloors[k]))
              << where << " " << Letter(k);
        }
        for (const auto& [a, b] : kAllPairs) {
          if (a == X || b == X || (a == T && b == P)) continue;
          if (!vapour && (Among(kIncompressiblePairs, a, b) || (a == T && b == H))) continue;
          // At a temperature h and u of a thin vapour hardly change with P:
          // a millionth of P moves them less than the searches resolve, so
          // the saturated vapour fits them as well, answered (quality 1) or
          // named.
          const bool flatInP = vapour && a == T && (b == H || b == U);
          // A blend's wet states fold back over its liquid's h and s (also
          // away from the bubble line): the states are named.
          const bool twoStates = flatInP || (fluid.blend && !vapour && a == H && b == S);
          for (PropertyIndicator k : {T, P, H, U, S, V, X}) {
            if (k == a || k == b) continue;
            TakeCache();
            const Extended value = Of(fluid.code, k, a, state[a], b, state[b]);
            const std::string what = std::string(where) + " from (" + Letter(a) + "," + Letter(b) + ")";
            if (twoStates && ErrCode == 1151) {
              EXPECT_NE(ErrParam[3].find(named), std::string::npos) << what << ": " << ErrParam[3];
              break;
            }
            if (flatInP && k == X) continue;
            // P to a tenth of its distance from the saturation pressure.
            const Extended within = flatInP && (k == P || k == V) ? 1e-5L : k == P ? 1e-7L : 1e-6L;
            EXPECT_TRUE(ErrCode <= 0 &&
                        std::fabs(value - state[k]) <= within * std::max(std::fabs(state[k]), kFloors[k]))
                << what << ": " << Letter(k) << " = " << static_cast<double>(value) << " for "
                << static_cast<double>(state[k]) << " (error " << ErrCode << ") " << ErrParam[3];
          }
        }
      }
    }
  }
}

// T and h (or u) of a thin vapour give back its pressure to the last digits,
// not one some millionths away: h hardly changes with P there, so the
// forward state's volume must meet P, and a vapour a millionth below its dew
// pressure is not the saturated vapour, whose h differs in the tenth digit.
TEST_F(MartinHouRoundTripTest, ThinVapourTAndHGiveBackItsPressure) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, P;
  } cases[] = {
      // Temperatures of more than twelve digits stand for values worked out:
      // copied from a table with ten, they leave a thin vapour's pressure
      // open over a band, which is named.
      {"Propane at 0.3 kPa", 32, 489.6L, 0.30133758L},
      {"Ammonia at 0.025 kPa", 3, 203.95381610001L, 0.02500825921L},
      {"R13 above TCrit at 0.63 kPa", 18, 439.73125010001L, 0.6289584933L},
      {"R11 1.7 millionths below its dew pressure", 15, 215.75575030001L, 1.57392779L},
      {"R410A 1.7 millionths below its dew pressure", kR410AMH, 163.63220310001L, 1.51646949L},
  };
  for (const auto& c : cases) {
    for (PropertyIndicator k : {H, U}) {
      TakeCache();
      const Extended value = Of(c.code, k, T, c.T, P, c.P);
      ASSERT_LE(ErrCode, 0) << c.name;
      TakeCache();
      const Extended p = Of(c.code, P, T, c.T, k, value);
      EXPECT_LE(ErrCode, 0) << c.name;
      EXPECT_NEAR(p, c.P, 1e-9L * c.P) << c.name << " from (T," << Letter(k) << ")";
      TakeCache();
      EXPECT_EQ(Of(c.code, X, T, c.T, k, value), 100) << c.name << " from (T," << Letter(k) << ")";
    }
  }
}

// Valid states at the edges of the vapour come back from each pair named:
// R14 0.03 K below TCrit, where its vapour pressure lies above the vapour
// branch (the vapour below the branch's top is a state all the same); R410A
// near TCrit, where a loop of its isotherms cuts the isobar and s recurs
// along the isotherm (and along the volume); R407C's thin vapour a few kelvin above its
// lowest temperature, where s at one v passes a minimum along the saturated
// vapour before the vapour's own zero.
TEST_F(MartinHouRoundTripTest, VapoursAtTheEdgesComeBack) {
  const PairList all = {{T, H}, {T, U}, {T, S}, {T, V}, {P, H}, {P, U}, {P, S},
                        {P, V}, {H, S}, {H, V}, {U, S}, {U, V}, {S, V}};
  const struct {
    const char* name;
    int32_t code;
    Extended T, P;
    PairList pairs;
  } cases[] = {
      {"R14 0.03 K below TCrit", 20, 227.4706549L, 3609.442153L, all},
      {"R410A 2.2 K above TCrit", kR410AMH, 347.4584623L, 5128.91829L, {{P, H}, {P, U}, {P, S}, {P, V}, {H, S}, {U, S}}},
      {"R410A 0.66 K below TCrit", kR410AMH, 344.6210571L, 4838.190754L, {{H, S}, {U, S}}},
      {"R407C thin vapour near its lowest temperature", 44, 150.2067015L, 0.0336850896L, {{S, V}, {H, V}}},
  };
  for (const auto& c : cases) {
    const std::array<Extended, 8> state = Forward(c.code, {P, c.T, c.P, {}}, c.name);
    ASSERT_EQ(state[X], 100) << c.name;
    for (const auto& [a, b] : c.pairs) {
      for (PropertyIndicator k : {T, P, V}) {
        if (k == a || k == b) continue;
        TakeCache();
        const Extended value = Of(c.code, k, a, state[a], b, state[b]);
        EXPECT_TRUE(ErrCode <= 0 && std::fabs(value - state[k]) <= 1e-6L * std::fabs(state[k]))
            << c.name << " from (" << Letter(a) << "," << Letter(b) << "): " << Letter(k) << " = "
            << static_cast<double>(value) << " for " << static_cast<double>(state[k]) << " (error " << ErrCode
            << ")";
      }
    }
  }
}

// A liquid's u and v as a user types them, ten digits: the last digit may put
// them a hair inside the dome or outside it, but within that rounding they
// are the saturated liquid's and every compressed liquid's at one temperature,
// so they are refused as the exact values are, whichever way they round.
TEST_F(MartinHouRoundTripTest, RoundedLiquidUAndVAreRefusedLikeTheExactValues) {
  const struct {
    const char* name;
    int32_t code;
    Extended u, v;
  } cases[] = {
      {"R134a 250.75 K, 5001.83 kPa, v rounded up", kR134aMH, 20.65682614L, 0.0007321980523L},
      {"R134a 250.75 K, 5001.83 kPa, v rounded down", kR134aMH, 20.65682614L, 0.0007321980522L},
      {"R134a 160.93 K, 101.663 kPa, v rounded up", kR134aMH, -70.41966472L, 0.0006213791034L},
      {"R134a 160.93 K, 101.663 kPa, v rounded down", kR134aMH, -70.41966472L, 0.0006213791033L},
      {"Ammonia 243.24 K, 5653.7 kPa", 3, 44.9031666L, 0.001476182282L},
      {"R22 221.502 K, 2488.65 kPa", 21, -12.20586187L, 0.0006930133351L},
      {"R134a 224.55 K, 2033.25 kPa", kR134aMH, -9.650614261L, 0.0006935599307L},
  };
  for (const auto& c : cases) {
    for (PropertyIndicator k : {P, T}) {
      TakeCache();
      const Extended value = Of(c.code, k, U, c.u, V, c.v);
      EXPECT_EQ(ErrCode, 1150) << c.name << " " << Letter(k) << " = " << static_cast<double>(value);
    }
  }
}

// Near TCrit the saturated liquid and vapour close in, so the last digit of a
// liquid's u, s or v typed to ten digits is a quality of some millionths: the
// value is still the liquid's of that T at every pressure, not the wet state
// at the bubble pressure.
TEST_F(MartinHouRoundTripTest, RoundedLiquidNearTCritWithTIsRefusedLikeTheExactValue) {
  const struct {
    const char* name;
    Extended T;
    PropertyIndicator k;
    Extended value;
  } cases[] = {
      {"R407C 359.85 K, 5783.67 kPa", 359.8471462073675L, U, 204.8849762L},
      {"R407C 359.85 K, 5783.67 kPa", 359.8471462073675L, S, 0.7161417218L},
      {"R407C 359.85 K, 5783.67 kPa", 359.8471462073675L, V, 0.001954757144L},
      {"R407C 357.63 K, 4901.51 kPa", 357.6279580461043L, U, 172.6638861L},
      {"R407C 357.63 K, 4901.51 kPa", 357.6279580461043L, S, 0.6203367499L},
      {"R407C 357.63 K, 4901.51 kPa", 357.6279580461043L, V, 0.001528490084L},
  };
  for (const auto& c : cases) {
    TakeCache();
    const Extended got = Of(44, P, T, c.T, c.k, c.value);
    EXPECT_EQ(ErrCode, 1150) << c.name << " (T, " << Letter(c.k) << "): P = " << static_cast<double>(got);
  }
}

// Values copied from a table carry ten digits, which leave the pressure of
// a thin vapour's T with h or u, or of the liquid taken as incompressible,
// open over a band: one pressure of it came back in silence (R14's 1.28033
// kPa for the vapour at 1.28031 given). The refusal names a band that holds
// the state; the same values worked out to their last digit are answered.
TEST_F(MartinHouRoundTripTest, ValuesTypedToTenDigitsNameTheBandThatHoldsTheState) {
  const TypedValuesRec cases[] = {
      {"R14 (T,u) of a thin vapour", kR14MH, T, U, "347.0686973", "343.5179018", 347.0686973243361L,
       1.2803109063650928L},
      {"R114 (T,h) of a thin vapour at its highest T", kR114MH, T, H, "666.826115", "501.086028", 666.8261150000001L,
       1.3384978465120634L},
      {"R502 (T,u) of a thin vapour", kR502MH, T, U, "484.0652541", "323.2427914", 484.06525407401904L,
       1.5412864204885388L},
      {"R22 (h,v) of a liquid", kR22MH, H, V, "-66.60481701", "0.0006289233369", 165.44875662377945L,
       3.4887396903788113L},
      {"R123 (h,s) of a liquid beside its vapour pressure", kR123MH, H, S, "-35.77247364", "-0.1678286443",
       193.8875212353999L, 0.1360993626992266L},
      // h changes with P by only P v there, so the saturated liquid of a
      // temperature a hair away fits as well: two states were named, neither
      // the given one, or the vapour pressure was answered.
      {"Ammonia (h,v) of a liquid 1.2e-3 above its vapour pressure", kAmmoniaMH, H, V, "-261.3812860",
       "0.001316007858", 171.3712002L, 0.6471005L},
      {"Ammonia (h,v) of a liquid 1e-4 above its vapour pressure", kAmmoniaMH, H, V, "-298.4828228",
       "0.001299398793", 162.2372096789L, 0.2276652192L},
      {"R22 (h,v) of a liquid 1e-4 above its vapour pressure", kR22MH, H, V, "-83.12343812", "0.0006123433923",
       147.7914336789L, 0.1284616974L},
      // Beside the saturated liquid h and s change together, along the line
      // and into the dome: mixtures of a little quality fit as well, and the
      // band runs down through them. Two states were named, neither the given.
      {"Ammonia (h,s) of a liquid 3e-5 above its vapour pressure", kAmmoniaMH, H, S, "-298.6799194",
       "-1.522779291", 162.1885616789L, 0.2263084985L},
      {"R134a (h,s) of a liquid 1e-4 above its vapour pressure", kR134aMH, H, S, "-78.33356847", "-0.4084558779",
       151.1891456789L, 0.05086444805L},
      // A blend's mixture at the bubble pressure fits as well, a state of its
      // own; the liquid beside it was named at a pressure off the given one.
      {"R407C (h,s) of a liquid 3e-2 above its bubble pressure", 44, H, S, "-107.5890677", "-0.6197565894",
       144.2670656789L, 0.09288082176L, false, 0.0901753L},
      // Within the digits of the saturated liquid's h, which was answered.
      {"R134a (T,h) of a liquid 8e-6 above its vapour pressure", kR134aMH, T, H, "154.6989", "-75.51891219",
       154.6989L, 0.08080017L, false},
  };
  for (const auto& c : cases) {
    ErrCode = 0;
    MessageText.clear();
    PropResults.fill(0);
    const Extended got = Of(c.code, P, c.a, std::strtold(c.first, nullptr), c.b, std::strtold(c.second, nullptr));
    // Where a mixture fits too, both are named: the mixture at its pressure
    // and the liquid by its band.
    EXPECT_EQ(ErrCode, c.wetP > 0 ? 1151 : 100) << c.name << ": " << static_cast<double>(got) << " kPa";
    if (ErrCode == 1151) MessageText = GetMessageText(1151);
    EXPECT_TRUE(NamesABandHolding(c.P)) << c.name;
    if (c.wetP > 0) {
      char wet[40];
      std::snprintf(wet, sizeof wet, "P = %.6Lg kPa", c.wetP);
      EXPECT_NE(MessageText.find(wet), std::string::npos) << c.name << ": " << MessageText;
    }
    if (!c.exactAnswered) continue;
    ErrCode = 0;
    const Extended first = c.a == T ? c.T : Of(c.code, c.a, T, c.T, P, c.P);
    const Extended second = Of(c.code, c.b, T, c.T, P, c.P);
    ASSERT_LE(ErrCode, 0) << c.name;
    PropResults.fill(0);
    EXPECT_NEAR(Of(c.code, P, c.a, first, c.b, second), c.P, 1e-6L * c.P) << c.name << ": " << MessageText;
  }
}

// A compressed liquid near TCrit is taken as incompressible, so T with u, s
// or v fits it at every pressure; copied to ten digits, those values fell a
// mixture of quality 1e-8 away from the saturated liquid (T's digits move
// the liquid's value fast there), which was answered at the vapour pressure
// in silence. They fit no single state, as the same values worked out do.
// A mixture of quality 1e-5 of the same typed T is still answered.
// h of a liquid beside its vapour pressure typed to ten digits: the wet state
// comes back, and the warning names the liquids the digits leave open, not
// the point the search found (R502's missed its state by 8e-6 kPa).
TEST_F(MartinHouRoundTripTest, TypedHOfALiquidBesideItsVapourPressureIsWarnedOfWithItsBand) {
  const struct {
    Extended T;
    const char* h;
    Extended P, wetP;  // the liquid it was copied from, and the mixture's
  } cases[] = {{150, "-6.343752425E+01", 0.3441121545L, 0.3277258614L},
               {170, "-5.060014350E+01", 3.694492731L, 2.462995154L}};
  for (const auto& c : cases) {
    ErrCode = 0;
    PropResults.fill(0);
    SetupForWarnings();
    EXPECT_NEAR(Of(kR502MH, P, T, c.T, H, std::stold(c.h)), c.wetP, 1e-6L * c.wetP) << c.T;
    ASSERT_LE(ErrCode, 0) << c.T << ": " << MessageText;
    ASSERT_FALSE(WarningsState.WarningLines.empty()) << c.T;
    EXPECT_TRUE(NamesABandHolding(c.P, WarningsState.WarningLines.back())) << c.T;
  }
}

TEST_F(MartinHouRoundTripTest, LiquidBesideTCritTypedToTenDigitsFitsNoSingleState) {
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator b;
    const char *T, *value;  // as typed
  } cases[] = {
      {"R141b (T,u) at 476.4 K and 4905 kPa", kR141bMH, U, "476.4472903", "331.0839272"},
      {"R22 (T,s) at 368.5 K and 9006 kPa", kR22MH, S, "368.5417015", "0.6347836052"},
      {"R22 (T,v) at 368.5 K and 9006 kPa", kR22MH, V, "368.5417015", "0.001570126712"},
  };
  for (const auto& c : cases) {
    const Extended T0 = std::strtold(c.T, nullptr);
    ErrCode = 0;
    PropResults.fill(0);
    const Extended got = Of(c.code, P, T, T0, c.b, std::strtold(c.value, nullptr));
    EXPECT_EQ(ErrCode, 1150) << c.name << ": " << static_cast<double>(got) << " kPa";
    ErrCode = 0;
    const Extended psat = Of(c.code, P, T, T0, X, 0);
    const Extended wet = Of(c.code, c.b, T, T0, X, 1e-5L);
    ASSERT_LE(ErrCode, 0) << c.name;
    PropResults.fill(0);
    EXPECT_NEAR(Of(c.code, P, T, T0, c.b, wet), psat, 1e-9L * psat) << c.name;
  }
}

}  // namespace martin_hou_round_trip
