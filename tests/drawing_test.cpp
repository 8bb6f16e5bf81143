// The board as it reaches the screen: DrawBoard through the Qt device
// context into an image, checked pixel by pixel.
#include "app/TavroDoc.h"
#include "framework/qt/QtDC.h"
#include "tests/support/Positions.h"
#include "tests/support/RecordingHost.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QRgb kUnpainted = qRgb(255, 0, 255); // no colour the board uses
const QRgb kFrame = qRgb(0, 0, 0);
const QRgb kSquare = qRgb(200, 200, 200);
const QRgb kCursor = qRgb(0, 128, 0);
const QRgb kWhiteStone = qRgb(255, 255, 255);
const QRgb kBlackStone = qRgb(0, 0, 0);

QImage Paint(void (*draw)(CDC&)) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(kUnpainted);
    QPainter painter(&image);
    QtDC dc(painter);
    draw(dc);
    return image;
}

// The board at `scale` device pixels to a pixel of the drawing code.
QImage PaintBoard(CTavroView& view, qreal scale = 1.0) {
    const int side = static_cast<int>(400 * scale);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(kUnpainted);
    QPainter painter(&image);
    QtDC dc(painter, scale);
    view.DrawBoard(&dc);
    return image;
}

// A board with every kind of square: empty, the cursor, black and white
// stones, and a stone on the cursor.
void Varied(CTavroView& view) {
    view.m_board[BoardIndex(0, 0)] = BLACK;
    view.m_board[BoardIndex(7, 7)] = WHITE;
    view.m_board[BoardIndex(2, 5)] = WHITE;
    view.m_board[BoardIndex(6, 1)] = BLACK;
}

TEST(QtDeviceContext, RectangleCoversItsBoxWithAOnePixelOutline) {
    const QImage image = Paint([](CDC& dc) {
        CBrush grey(RGB(200, 200, 200));
        dc.SelectObject(&grey);
        dc.Rectangle(10, 20, 59, 69);
        dc.SelectStockObject(WHITE_BRUSH);
    });
    EXPECT_EQ(image.pixel(10, 20), kFrame);
    EXPECT_EQ(image.pixel(58, 68), kFrame);
    EXPECT_EQ(image.pixel(58, 20), kFrame);
    EXPECT_EQ(image.pixel(11, 21), kSquare);
    EXPECT_EQ(image.pixel(57, 67), kSquare);
    EXPECT_EQ(image.pixel(59, 40), kUnpainted); // right edge excluded
    EXPECT_EQ(image.pixel(30, 69), kUnpainted); // bottom edge excluded
    EXPECT_EQ(image.pixel(9, 40), kUnpainted);
}

TEST(QtDeviceContext, EllipseStaysInsideItsBox) {
    const QImage image = Paint([](CDC& dc) { dc.Ellipse(3, 3, 46, 46); });
    // The box is 43 pixels wide: x and y 3..45.
    EXPECT_EQ(image.pixel(24, 24), kWhiteStone);
    EXPECT_EQ(image.pixel(3, 24), kFrame);
    EXPECT_EQ(image.pixel(45, 24), kFrame);
    EXPECT_EQ(image.pixel(24, 3), kFrame);
    EXPECT_EQ(image.pixel(24, 45), kFrame);
    EXPECT_EQ(image.pixel(2, 24), kUnpainted);
    EXPECT_EQ(image.pixel(46, 24), kUnpainted);
    EXPECT_EQ(image.pixel(24, 46), kUnpainted);
    EXPECT_EQ(image.pixel(4, 4), kUnpainted); // the box's corner is outside the disc
}

struct PixelCase {
    const char* what;
    int x;
    int y;
    QRgb colour;
};

TEST(BoardDrawing, StartPositionShowsSquaresFramesGapsCursorAndStones) {
    GameFixture game;
    const QImage image = PaintBoard(game.view);
    const PixelCase cases[] = {
        {"A1 fill", 25, 25, kSquare},
        {"A1 frame, top left", 0, 0, kFrame},
        {"A1 frame, bottom right", 48, 48, kFrame},
        {"gap column after A1", 49, 25, kUnpainted},
        {"gap row after A1", 25, 49, kUnpainted},
        {"gap crossing", 49, 49, kUnpainted},
        {"B1 frame", 50, 0, kFrame},
        {"H8 fill", 375, 375, kSquare},
        {"H8 frame", 398, 398, kFrame},
        {"last gap", 399, 399, kUnpainted},
        {"cursor D4, green corner", 152, 152, kCursor},
        {"cursor D4, green edge", 151, 175, kCursor},
        {"cursor D4 frame", 150, 150, kFrame},
        {"white stone on D4", 175, 175, kWhiteStone},
        {"its black rim", 153, 175, kFrame},
        {"black stone on E4", 225, 175, kBlackStone},
        {"E4 corner", 202, 152, kSquare},
        {"black stone on D5", 175, 225, kBlackStone},
        {"white stone on E5", 225, 225, kWhiteStone},
        {"E5 rim", 245, 225, kFrame},
        {"E5 outside the disc", 246, 225, kSquare},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour)
            << c.what << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(BoardDrawing, CursorMovesWithOneCallAndStonesLieOverIt) {
    GameFixture game;
    game.view.m_cursorCol = 7;
    game.view.m_cursorRow = 0;
    game.view.m_board[BoardIndex(7, 0)] = BLACK;
    game.view.m_board[BoardIndex(4, 3)] = WHITE; // a turned stone
    const QImage image = PaintBoard(game.view);
    EXPECT_EQ(image.pixel(152, 152), kSquare); // D4, the cursor's old square
    EXPECT_EQ(image.pixel(352, 2), kCursor);
    EXPECT_EQ(image.pixel(375, 25), kBlackStone);
    EXPECT_EQ(image.pixel(225, 175), kWhiteStone);
}

// Whether (x, y) of a board drawn at `scale` lies in the box of a stone.
bool InStoneBox(int x, int y, int scale) {
    const int inCell = (x / scale) % 50;
    const int inRow = (y / scale) % 50;
    return inCell >= 3 && inCell < 46 && inRow >= 3 && inRow < 46;
}

TEST(BoardDrawingScaled, AtTwiceTheScaleSquaresFramesAndGapsAreTheOneTimesGeometryDoubled) {
    GameFixture game;
    Varied(game.view);
    const QImage once = PaintBoard(game.view);
    const QImage twice = PaintBoard(game.view, 2.0);
    int differing = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (!InStoneBox(x, y, 2) && twice.pixel(x, y) != once.pixel(x / 2, y / 2))
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(BoardDrawingScaled, AtTwiceTheScaleStonesFillTheirDoubledBoxesWithATwoPixelRim) {
    GameFixture game;
    Varied(game.view);
    const QImage once = PaintBoard(game.view);
    const QImage twice = PaintBoard(game.view, 2.0);
    struct Stone {
        int col, row;
        QRgb inside;
    };
    for (const Stone& stone : {Stone{3, 3, kWhiteStone}, Stone{4, 3, kBlackStone},
                               Stone{7, 7, kWhiteStone}, Stone{0, 0, kBlackStone}}) {
        SCOPED_TRACE(testing::Message() << "stone at " << stone.col << ", " << stone.row);
        const int left = 2 * (stone.col * 50 + 3), right = 2 * (stone.col * 50 + 46) - 1;
        const int top = 2 * (stone.row * 50 + 3), middle = 2 * (stone.row * 50 + 24) + 1;
        // The disc reaches its doubled box and no further; its rim is two
        // pixels, as one pixel doubled; inside, the stone's colour.
        const QRgb around = once.pixel(stone.col * 50 + 3, stone.row * 50 + 3);
        EXPECT_EQ(twice.pixel(left - 1, middle), around);
        EXPECT_EQ(twice.pixel(left, middle), kFrame);
        EXPECT_EQ(twice.pixel(left + 1, middle), kFrame);
        EXPECT_EQ(twice.pixel(left + 2, middle), stone.inside);
        EXPECT_EQ(twice.pixel(right - 2, middle), stone.inside);
        EXPECT_EQ(twice.pixel(right, middle), kFrame);
        EXPECT_EQ(twice.pixel(right + 1, middle), around);
        const int centre = left + (right - left) / 2;
        EXPECT_EQ(twice.pixel(centre, top - 1), around);
        EXPECT_EQ(twice.pixel(centre, top + 1), kFrame);
        EXPECT_EQ(twice.pixel(centre, top + 3), stone.inside);
        EXPECT_EQ(twice.pixel(left, top), around); // the box's corner is outside the disc
        // Only the board's own colours: nothing blurred between them.
        for (int y = top; y <= 2 * (stone.row * 50 + 46) - 1; ++y) {
            for (int x = left; x <= right; ++x) {
                const QRgb pixel = twice.pixel(x, y);
                EXPECT_TRUE(pixel == kFrame || pixel == stone.inside || pixel == around)
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST(BoardDrawingScaled, AtOneAndAHalfEverySquareAndStoneIsDrawnAlike) {
    GameFixture game;
    Varied(game.view);
    const QImage image = PaintBoard(game.view, 1.5);
    // 75 device pixels to a cell: 74 of square (a 2-pixel frame each side)
    // and a 1-pixel gap; alike cells alike, pixel for pixel.
    const auto cell = [&image](int col, int row) { return image.copy(col * 75, row * 75, 75, 75); };
    const QImage empty = cell(1, 0), black = cell(0, 0), white = cell(7, 7);
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            const int stone = game.view.m_board[BoardIndex(col, row)];
            const bool cursor = col == game.view.m_cursorCol && row == game.view.m_cursorRow;
            if (cursor)
                continue;
            EXPECT_EQ(cell(col, row), stone == BLACK ? black : stone == WHITE ? white : empty);
        }
    }
    const PixelCase cases[] = {
        {"left frame", 0, 30, kFrame},      {"left frame, second", 1, 30, kFrame},
        {"fill", 2, 30, kSquare},           {"fill, last", 71, 30, kSquare},
        {"right frame", 72, 30, kFrame},    {"right frame, second", 73, 30, kFrame},
        {"gap column", 74, 30, kUnpainted}, {"gap row", 30, 74, kUnpainted},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(empty.pixel(c.x, c.y), c.colour) << c.what;
}

TEST(BoardDrawing, LeavesTheStockWhiteBrushSelected) {
    GameFixture game;
    RecordingDC dc;
    game.view.DrawBoard(&dc);
    EXPECT_EQ(dc.SelectedBrush(), &CBrush::Stock(WHITE_BRUSH));
    // 64 squares column by column, and a disc after each occupied one.
    ASSERT_EQ(dc.shapes.size(), 68u);
    EXPECT_EQ(dc.shapes[0].box, (CRect{0, 0, 49, 49}));
    EXPECT_EQ(dc.shapes[1].box, (CRect{0, 50, 49, 99}));
}

TEST(BoardDrawing, OnDrawPaintsOnlyWithADocument) {
    GameFixture game;
    RecordingDC detached;
    game.view.OnDraw(&detached);
    EXPECT_TRUE(detached.shapes.empty());
    CTavroDoc document;
    game.view.AttachDocument(&document);
    RecordingDC attached;
    game.view.OnDraw(&attached);
    EXPECT_EQ(attached.shapes.size(), 68u);
}

} // namespace
