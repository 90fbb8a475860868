// The 3x3 code list, eye codes, ids and weights.

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <vector>

#include "board/TuqBoard.h"
#include "playout/PatternTables.h"

// The valid codes by geometry: which neighbours of each point of each board size are off the
// board, and every colouring of the others. Independent of the border masks the tables use.
static std::set<int> ValidCodesByGeometry()
{
    // Field i takes the two bits at 2*i, and the steps are (column, row) offsets in the field
    // order W, SW, S, SE, E, NE, N, NW, so row - 1 is south; a field that falls off the board gets
    // the value 3.
    static const int fieldSteps[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    std::set<int> borderCodes;
    // Every point of every board size from 2 to 19 is visited, so the set gathers each distinct
    // pattern of off-board fields: interior, edge and corner points.
    for (int n = 2; n <= 19; ++n)
        for (int column = 0; column < n; ++column)
            for (int row = 0; row < n; ++row) {
                int code = 0;
                for (int i = 0; i < 8; ++i) {
                    int c = column + fieldSteps[i][0], r = row + fieldSteps[i][1];
                    if (c < 0 || r < 0 || c >= n || r >= n)
                        code |= 3 << (2 * i);
                }
                borderCodes.insert(code);
            }
    std::set<int> codes;
    // For each border pattern, every on-board field takes the values 0, 1 or 2, giving 3^free
    // codes; the border fields stay 3.
    for (int base : borderCodes) {
        std::vector<int> freeFields;
        for (int i = 0; i < 8; ++i)
            if (((base >> (2 * i)) & 3) != 3)
                freeFields.push_back(i);
        int combinations = 1;
        for (size_t j = 0; j < freeFields.size(); ++j)
            combinations *= 3;
        // k is read as base-3 digits, with digit j going to free field j. For an interior point
        // (base 0, eight free fields), k = 5 has digits 2, 1, 0, ..., which gives code 2 | 1 << 2
        // = 6.
        for (int k = 0; k < combinations; ++k) {
            int code = base;
            for (size_t j = 0, digits = k; j < freeFields.size(); ++j, digits /= 3)
                code |= int(digits % 3) << (2 * freeFields[j]);
            codes.insert(code);
        }
    }
    return codes;
}

// Returns the two-bit value of field i: 0 empty, 1 White, 2 Black, 3 off the board.
static int Field(int code, int i)
{
    return (code >> (2 * i)) & 3;
}

TEST(Code3x3, TransformsMoveTheFieldsAsStated)
{
    // Fields: 0 W, 1 SW, 2 S, 3 SE, 4 E, 5 NE, 6 N, 7 NW.
    for (int i = 0; i < 8; ++i) {
        int code = 1 << (2 * i);   // a White stone at field i
        // A rotation moves field i to i + 2 (mod 8), a quarter turn. The mirror maps i to (8 - i)
        // mod 8, which fixes W and E and exchanges N with S.
        EXPECT_EQ(Rotate3x3(code), 1 << (2 * ((i + 2) % 8))) << "rotation of field " << i;
        EXPECT_EQ(Mirror3x3(code), 1 << (2 * ((8 - i) % 8))) << "mirror of field " << i;
        EXPECT_EQ(SwapColors3x3(code), 2 << (2 * i));
        EXPECT_EQ(SwapColors3x3(3 << (2 * i)), 3 << (2 * i)) << "border stays";
    }
    EXPECT_EQ(Rotate3x3(1), 1 << 4) << "west goes to south";
    // 0xFFFF is all border. Four rotations, two mirrors and two colour swaps must each give back
    // the code they started from.
    for (int code : {0x1234, 0xBEEF, 0x0F0F, 0xFFFF}) {
        EXPECT_EQ(Rotate3x3(Rotate3x3(Rotate3x3(Rotate3x3(code)))), code);
        EXPECT_EQ(Mirror3x3(Mirror3x3(code)), code);
        EXPECT_EQ(SwapColors3x3(SwapColors3x3(code)), code);
    }
}

TEST(Code3x3, ValidCodesAreTheNeighbourhoodsOfRealBoards)
{
    std::set<int> byGeometry = ValidCodesByGeometry();
    // The count of codes found from geometry must match the constant. The loop then checks every
    // one of the 65536 16-bit codes against that set.
    EXPECT_EQ(byGeometry.size(), size_t(VALID_CODE3X3_COUNT));
    int valid = 0;
    for (int code = 0; code < 65536; ++code) {
        bool isValid = IsValidCode3x3(code);
        valid += isValid;
        ASSERT_EQ(isValid, byGeometry.count(code) == 1) << std::hex << code;
    }
    EXPECT_EQ(valid, VALID_CODE3X3_COUNT);
}

TEST(Code3x3, ListHoldsTheSmallestFormOfEveryOrbitAscending)
{
    // The list ends with the CODE3X3_END sentinel at index CODE3X3_COUNT.
    ASSERT_EQ(CODE3X3_LIST[CODE3X3_COUNT], CODE3X3_END);
    std::set<int> listed;
    for (int k = 0; k < CODE3X3_COUNT; ++k) {
        int code = CODE3X3_LIST[k];
        if (k > 0) {
            // A strictly ascending order also rules out duplicates in the list.
            EXPECT_LT(CODE3X3_LIST[k - 1], code);
        }
        EXPECT_TRUE(IsValidCode3x3(code)) << std::hex << code;
        // Each listed code is no larger than any of its rotations and mirrors, so it is the
        // smallest form of its orbit.
        for (int f : SymmetricForms3x3(code))
            EXPECT_LE(code, f) << std::hex << code;
        listed.insert(code);
    }
    // Every valid code has exactly one listed form: the list is the orbits, each once.
    for (int code : ValidCodesByGeometry()) {
        int formsListed = 0;
        // The forms go into a set because a symmetric code repeats some of its forms; without the
        // set, its one listed form would be counted more than once.
        std::set<int> forms;
        for (int f : SymmetricForms3x3(code))
            forms.insert(f);
        for (int f : forms)
            formsListed += int(listed.count(f));
        EXPECT_EQ(formsListed, 1) << std::hex << code;
    }
}

TEST(Code3x3, EyeCodesFollowTheRule)
{
    std::set<int> eyes(BLACK_EYE_CODES.begin(), BLACK_EYE_CODES.end());
    EXPECT_EQ(eyes.size(), size_t(EYE_CODE_COUNT));
    int counted = 0;
    for (int code : ValidCodesByGeometry()) {
        // An eye for Black needs each orthogonal field (even i) to be Black or border. It also
        // allows at most one White diagonal, or none once any field is off the board. Four Black
        // orthogonals with one White diagonal count as an eye in the centre but not on an edge.
        bool border = false, orthogonalOk = true;
        int whiteDiagonals = 0;
        for (int i = 0; i < 8; ++i) {
            border = border || Field(code, i) == 3;
            if (i % 2 == 0)
                orthogonalOk = orthogonalOk && (Field(code, i) == 2 || Field(code, i) == 3);
            else
                whiteDiagonals += Field(code, i) == 1;
        }
        bool eye = orthogonalOk && whiteDiagonals <= (border ? 0 : 1);
        counted += eye;
        EXPECT_EQ(eye, eyes.count(code) == 1) << std::hex << code;
    }
    EXPECT_EQ(counted, EYE_CODE_COUNT);
}

class PatternTablesTest : public ::testing::Test {
protected:
    // The tables are built once and shared by every PatternTablesTest test, then deleted after the
    // suite.
    static void SetUpTestSuite() { s_tables = new PatternTables(); }
    static void TearDownTestSuite()
    {
        delete s_tables;
        s_tables = nullptr;
    }
    static PatternTables* s_tables;
};
PatternTables* PatternTablesTest::s_tables = nullptr;

TEST_F(PatternTablesTest, EveryValidCodeHasAnIdInBothColorMaps)
{
    const PatternTables& t = *s_tables;
    for (int code : ValidCodesByGeometry()) {
        // An id is the 1-based index of the code's smallest form in CODE3X3_LIST; id 0 marks a
        // code with no pattern.
        int id = t.blackIds[code];
        ASSERT_GE(id, 1) << std::hex << code;
        ASSERT_LE(id, CODE3X3_COUNT);
        EXPECT_EQ(CODE3X3_LIST[id - 1], SmallestForm3x3(code));
        // whiteIds looks up the colour-swapped code, so White sees the same id for the mirrored
        // colours.
        EXPECT_EQ(t.whiteIds[SwapColors3x3(code)], id) << "White sees the colour swap";
    }
    EXPECT_EQ(t.blackIds[0xFFFF], 0) << "border cells have no pattern";
}

TEST(PatternWeights, NeutralWeightsAreOneThousandExceptEyes)
{
    PatternTables t;
    // With every gamma at 1.0, a valid code weighs 1000, a code that is an eye for the mover
    // weighs 0, and an invalid code weighs 1.
    const std::vector<float> ones(TuqLightParam::PARAM_SIZE, 1.0f);
    t.Build3x3Weights(ones.data());
    std::set<int> eyes(BLACK_EYE_CODES.begin(), BLACK_EYE_CODES.end());
    for (int code = 0; code < 65536; ++code) {
        int expectedBlack = eyes.count(code) ? 0 : IsValidCode3x3(code) ? 1000 : 1;
        int expectedWhite = eyes.count(SwapColors3x3(code)) ? 0 : IsValidCode3x3(code) ? 1000 : 1;
        ASSERT_EQ(t.Weights3x3(COLOR_BLACK)[code], expectedBlack) << std::hex << code;
        ASSERT_EQ(t.Weights3x3(COLOR_WHITE)[code], expectedWhite) << std::hex << code;
    }
    // A point surrounded by the mover's stones with no opponent diagonal.
    int surrounded = 2 | 2 << 4 | 2 << 8 | 2 << 12;
    EXPECT_EQ(t.Weights3x3(COLOR_BLACK)[surrounded], 0);
    EXPECT_EQ(t.Weights3x3(COLOR_WHITE)[SwapColors3x3(surrounded)], 0);
    EXPECT_EQ(t.Weights3x3(COLOR_WHITE)[surrounded], 1000) << "the opponent's eye is not the mover's";
}

TEST(PatternWeights, GammasAreScaledAndTruncatedAndEyesStayZero)
{
    PatternTables tables;
    std::vector<float> gammas(TuqLightParam::PARAM_SIZE, 1.0f);
    // gammas[1 + k] belongs to list entry k, so gammas[1] is code 0. Its float lies just under
    // 0.267, so times 1000 it truncates to 266.
    gammas[1] = 0.2669999897f;   // code 0: all empty
    int eyeIndex = -1, formIndex = -1;
    for (int k = 0; k < CODE3X3_COUNT; ++k) {
        for (int e : BLACK_EYE_CODES)
            if (CODE3X3_LIST[k] == e && eyeIndex < 0)
                eyeIndex = k;
        // The chosen code is the first nonzero one whose second symmetric form differs from it, so
        // the weight check covers distinct forms.
        if (formIndex < 0 && SymmetricForms3x3(CODE3X3_LIST[k])[1] != CODE3X3_LIST[k] && CODE3X3_LIST[k] != 0)
            formIndex = k;
    }
    ASSERT_GE(eyeIndex, 0);
    ASSERT_GE(formIndex, 0);
    // Even a huge gamma on an eye code must leave its weight at 0.
    gammas[1 + eyeIndex] = 9999.999f;
    gammas[1 + formIndex] = 5.4321f;
    tables.Build3x3Weights(gammas.data());

    ASSERT_EQ(CODE3X3_LIST[0], 0);
    EXPECT_EQ(tables.Weights3x3(COLOR_BLACK)[0], 266);
    EXPECT_EQ(tables.Weights3x3(COLOR_WHITE)[0], 266);
    for (int f : SymmetricForms3x3(CODE3X3_LIST[eyeIndex])) {
        int whiteForm = SwapColors3x3(f);
        EXPECT_EQ(tables.Weights3x3(COLOR_BLACK)[f], 0) << "an eye form keeps weight 0";
        EXPECT_EQ(tables.Weights3x3(COLOR_WHITE)[whiteForm], 0);
    }
    // The test computes the product in double and truncates it: about 5432.0998 becomes 5432.
    int expected = int(double(5.4321f) * 1000.0);
    for (int f : SymmetricForms3x3(CODE3X3_LIST[formIndex])) {
        EXPECT_EQ(tables.Weights3x3(COLOR_BLACK)[f], expected);
        EXPECT_EQ(tables.Weights3x3(COLOR_WHITE)[SwapColors3x3(f)], expected);
    }
}

// The shipped tables are learned ones: finite positive gammas, not the neutral 1.0 everywhere,
// and the shared 3x3 weights are the ones they give.
TEST(PatternWeights, CompiledInLightGammasAreLearned)
{
    int neutral = 0;
    // The compiled gammas must all be finite and positive, and fewer than half of them exactly
    // 1.0.
    for (float g : TuqLightParam::s_data) {
        ASSERT_TRUE(std::isfinite(g) && g > 0.0f) << g;
        neutral += g == 1.0f;
    }
    EXPECT_LT(neutral, TuqLightParam::PARAM_SIZE / 2);
    PatternTables t;
    t.Build3x3Weights(TuqLightParam::s_data);
    for (int color : {COLOR_BLACK, COLOR_WHITE})
        for (int code = 0; code < 65536; ++code)
            ASSERT_EQ(t.Weights3x3(color)[code], PatternTables::Instance()->Weights3x3(color)[code]);
}

TEST_F(PatternTablesTest, Id3x3ReadsTheBoardsCode)
{
    TuqBoard board;
    board.size = 9;
    board.Clear();
    int centre = TuqMove::FromColumnRow(4, 4);
    board.Play(centre + STEP_NORTH, COLOR_BLACK);
    board.Play(centre + STEP_SOUTH_WEST, COLOR_WHITE);
    int code = board.Code3x3At(centre);
    EXPECT_EQ(s_tables->Id3x3(board, centre, COLOR_BLACK), s_tables->blackIds[code]);
    EXPECT_EQ(s_tables->Id3x3(board, centre, COLOR_WHITE), s_tables->whiteIds[code]);
    // The colour swap changes which stone sits on the orthogonal field and which on the diagonal
    // one. Rotations and mirrors keep a field's parity, so the two codes lie in different orbits
    // and their ids differ.
    EXPECT_NE(s_tables->Id3x3(board, centre, COLOR_BLACK), s_tables->Id3x3(board, centre, COLOR_WHITE));
    int corner = TuqMove::FromColumnRow(0, 0);
    EXPECT_GE(s_tables->Id3x3(board, corner, COLOR_BLACK), 1);
    // Points outside the board's range give id 0.
    EXPECT_EQ(s_tables->Id3x3(board, -5, COLOR_BLACK), 0);
    EXPECT_EQ(s_tables->Id3x3(board, 700, COLOR_BLACK), 0);
}
