// Learns 最強's judgement (engine/Judge.h) from games the engine plays
// against itself, and writes the weights file the program builds in:
//
//   learn_judge [--games N] [--rounds R] [--depth D] [--solve E]
//               [--seed S] [--threads T] OUTPUT
//
// Each round plays N games. A game opens with 4 to 16 random moves, then
// both sides search D plies deep, judging by the rule of thumb in the first
// round and by the last round's learned weights after it, to the end. Every
// position from the end of the random opening on is labelled with the final
// stone difference for its side to move that perfect play from E empty
// squares gives: from E empty squares on, its own exact solve; before, the
// exact solve of the game's first position with E or fewer. (The moves
// played there are the search's, not the solver's: the solver's choice
// among equally good moves depends on its move order, and that on the
// weights built into the program.) After each round, the weights of each stage are fitted to the
// positions of all rounds so far of that stage and the two empty-square
// counts either side, by least squares (conjugate gradients, with a small
// penalty on each weight that keeps the rarely seen ones near zero); shapes
// that a symmetry maps onto themselves share the weights of mirrored
// placements. One game in twenty is held out of the fit, and the error on
// those positions is printed for each stage.
//
//   learn_judge --against-rules [--games N] [--depth D] [--solve E] WEIGHTS
//
// plays the weights of WEIGHTS against the rule of thumb instead, both
// searching D plies deep and playing perfectly from E empty squares, from
// N/2 random openings each played with both colours, and prints the games
// won, drawn and lost and the mean final stone difference.
//
// The result depends only on the options: each game has its own random
// numbers and starts from empty tables, whatever thread plays it.
#include "engine/Endgame.h"
#include "engine/Judge.h"
#include "engine/JudgeTable.h"
#include "engine/MidgameTree.h"
#include "engine/MoveGen.h"
#include "engine/Patterns.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using engine::Bitboard;

// The defaults made engine/judge.weights.
struct Options {
    int games = 60000;
    int rounds = 2;
    int depth = 4;
    int solveEmpties = 16;
    std::uint64_t seed = 1;
    bool againstRules = false;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string output;
};

// A position seen from its side to move, with the final stone difference
// for that side.
struct Sample {
    Bitboard own;
    Bitboard opp;
    std::int8_t score;
    bool heldOut;
};

constexpr int kHeldOutEvery = 20;

// ---- The games ----

struct Player {
    engine::MidgameContext midgame{16};
    engine::EndgameSolver solver;
    const engine::MidgameBuild& build = engine::MidgameBuildFor(engine::SupportedInstructionSet());
};

int RandomSquare(Bitboard moves, std::mt19937_64& random) {
    const int count = engine::PopCount(moves);
    int pick = static_cast<int>(random() % static_cast<std::uint64_t>(count));
    for (; pick > 0; --pick)
        moves &= moves - 1;
    return engine::LowestSquare(moves);
}

void Play(Bitboard& own, Bitboard& opp, int square) {
    const Bitboard turned = engine::Flips(square, own, opp);
    const Bitboard mover = own | turned | engine::SquareBit(square);
    own = opp ^ turned;
    opp = mover;
}

// One game; its samples are appended to `samples`.
void PlayGame(const Options& options, int round, int game, const std::int16_t* weights,
              Player& player, std::vector<Sample>& samples) {
    std::seed_seq seeds{options.seed, static_cast<std::uint64_t>(round),
                        static_cast<std::uint64_t>(game)};
    std::mt19937_64 random(seeds);
    const int randomPlies = 4 + static_cast<int>(random() % 13);
    player.midgame.table.Clear();
    player.midgame.judgeWeights = weights;
    player.solver.Forget();
    const bool heldOut = game % kHeldOutEvery == 0;

    // The positions before the first one solved, each with the sign that
    // turns black's result into its side to move's.
    struct Seen {
        Bitboard own, opp;
        int sign;
    };
    std::vector<Seen> seen;
    Bitboard own = 0x0000000810000000ULL; // black to move: D5 and E4
    Bitboard opp = 0x0000001008000000ULL;
    int sign = 1;
    int blackResult = 0;
    bool solved = false;
    for (int ply = 0;; ++ply) {
        const Bitboard moves = engine::LegalMoves(own, opp);
        if (moves == 0) {
            if (engine::LegalMoves(opp, own) == 0) {
                if (!solved)
                    blackResult = sign * engine::FinalStoneDifference(own, opp);
                break;
            }
            std::swap(own, opp);
            sign = -sign;
            continue;
        }
        const int empties = engine::kSquares - engine::PopCount(own | opp);
        if (empties <= options.solveEmpties) {
            // Labelled by its exact solve, whichever move is played next: the
            // solver's own choice among equal moves depends on its order,
            // which depends on the weights built in.
            const engine::Position position{own, opp, engine::kBlack, engine::kBlack, 0};
            const int score = player.solver.Solve(position).score;
            if (!solved)
                blackResult = sign * score;
            solved = true;
            samples.push_back({own, opp, static_cast<std::int8_t>(score), heldOut});
        } else if (ply >= randomPlies) {
            seen.push_back({own, opp, sign});
        }
        int square;
        if (ply < randomPlies) {
            square = RandomSquare(moves, random);
        } else {
            square = player.build.searchRoot(player.midgame, own, opp, options.depth, -1).square;
        }
        Play(own, opp, square);
        sign = -sign;
    }
    for (const Seen& s : seen)
        samples.push_back({s.own, s.opp, static_cast<std::int8_t>(s.sign * blackResult), heldOut});
}

std::vector<Sample> PlayRound(const Options& options, int round, const std::int16_t* weights) {
    std::vector<std::vector<Sample>> byGame(static_cast<std::size_t>(options.games));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        Player player;
        for (int game = next++; game < options.games; game = next++) {
            PlayGame(options, round, game, weights, player, byGame[static_cast<std::size_t>(game)]);
            const int finished = ++done;
            if (finished % 10000 == 0)
                std::cerr << "  round " << round << ": " << finished << " games\n";
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    std::vector<Sample> samples;
    for (const std::vector<Sample>& game : byGame)
        samples.insert(samples.end(), game.begin(), game.end());
    return samples;
}

// ---- The fit ----

// For each shape, the permutations of its squares' order by which a
// symmetry of the board maps the shape onto itself.
std::vector<std::vector<std::array<int, engine::kMaxShapeSquares>>> SelfSymmetries() {
    std::vector<std::vector<std::array<int, engine::kMaxShapeSquares>>> all(engine::kShapeCount);
    for (int shape = 0; shape < engine::kShapeCount; ++shape) {
        const engine::Shape& s = engine::kShapes[shape];
        for (int which = 1; which < 8; ++which) {
            std::array<int, engine::kMaxShapeSquares> to{};
            bool onto = true;
            bool identity = true;
            for (int i = 0; i < s.size && onto; ++i) {
                const auto image = engine::Symmetry(which, s.squares[i][0], s.squares[i][1]);
                int j = 0;
                while (j < s.size && s.squares[j] != image)
                    ++j;
                onto = j < s.size;
                to[i] = j;
                identity = identity && j == i;
            }
            if (onto && !identity)
                all[shape].push_back(to);
        }
    }
    return all;
}

// The index a shape's placement reads, its digits moved by `to`.
int Permuted(int index, int size, const std::array<int, engine::kMaxShapeSquares>& to) {
    int result = 0;
    for (int i = 0; i < size; ++i) {
        result += (index % 3) * engine::Power3(to[i]);
        index /= 3;
    }
    return result;
}

// For each entry of a stage's table, the entry whose weight it shares.
std::vector<int> SharedEntries() {
    const auto symmetries = SelfSymmetries();
    std::vector<int> shared(static_cast<std::size_t>(engine::kStageLayout.size));
    for (int e = 0; e < engine::kStageLayout.size; ++e)
        shared[static_cast<std::size_t>(e)] = e;
    for (int shape = 0; shape < engine::kShapeCount; ++shape) {
        const int size = engine::kShapes[shape].size;
        const int start = engine::kStageLayout.shapeStart[shape];
        for (int index = 0; index < engine::Power3(size); ++index) {
            int lowest = index;
            for (const auto& to : symmetries[static_cast<std::size_t>(shape)])
                lowest = std::min(lowest, Permuted(index, size, to));
            shared[static_cast<std::size_t>(start + index)] = start + lowest;
        }
    }
    return shared;
}

constexpr int kEntriesPerSample = engine::kPlacementCount + 3;

void ListEntries(const Sample& sample, const std::vector<int>& shared, std::uint32_t* out) {
    const engine::StageLayout& layout = engine::kStageLayout;
    for (int p = 0; p < engine::kPlacementCount; ++p) {
        const engine::Placement& placement = engine::kPlacements[p];
        const int entry = layout.shapeStart[placement.shape] +
                          engine::ReadPlacement(placement, sample.own, sample.opp);
        out[p] = static_cast<std::uint32_t>(shared[static_cast<std::size_t>(entry)]);
    }
    const int own = engine::PopCount(engine::LegalMoves(sample.own, sample.opp));
    const int opp = engine::PopCount(engine::LegalMoves(sample.opp, sample.own));
    const int empties = engine::kSquares - engine::PopCount(sample.own | sample.opp);
    out[engine::kPlacementCount] =
        static_cast<std::uint32_t>(layout.ownMobility + engine::MobilityEntry(own));
    out[engine::kPlacementCount + 1] =
        static_cast<std::uint32_t>(layout.oppMobility + engine::MobilityEntry(opp));
    out[engine::kPlacementCount + 2] = static_cast<std::uint32_t>(layout.parity + (empties & 1));
}

// The rows of one stage's fit.
struct Rows {
    std::vector<std::uint32_t> entries; // kEntriesPerSample per row
    std::vector<double> scores;
    std::size_t Count() const { return scores.size(); }
    const std::uint32_t* Row(std::size_t row) const { return &entries[row * kEntriesPerSample]; }
};

constexpr double kPenalty = 2.0;
constexpr int kFitIterations = 120;

double Predict(const Rows& rows, std::size_t row, const std::vector<double>& w) {
    double sum = 0;
    const std::uint32_t* entries = rows.Row(row);
    for (int k = 0; k < kEntriesPerSample; ++k)
        sum += w[entries[k]];
    return sum;
}

// (X^T X + penalty) v
void Normal(const Rows& rows, const std::vector<double>& v, std::vector<double>& out) {
    for (std::size_t e = 0; e < out.size(); ++e)
        out[e] = kPenalty * v[e];
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        const double value = Predict(rows, row, v);
        const std::uint32_t* entries = rows.Row(row);
        for (int k = 0; k < kEntriesPerSample; ++k)
            out[entries[k]] += value;
    }
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

// Least squares with the penalty, by conjugate gradients from zero.
std::vector<double> Fit(const Rows& rows) {
    const std::size_t size = static_cast<std::size_t>(engine::kStageLayout.size);
    std::vector<double> w(size, 0.0), r(size, 0.0), p, ap(size);
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        const std::uint32_t* entries = rows.Row(row);
        for (int k = 0; k < kEntriesPerSample; ++k)
            r[entries[k]] += rows.scores[row];
    }
    p = r;
    double rr = Dot(r, r);
    const double stop = rr * 1e-10;
    for (int iteration = 0; iteration < kFitIterations && rr > stop; ++iteration) {
        Normal(rows, p, ap);
        const double alpha = rr / Dot(p, ap);
        for (std::size_t e = 0; e < size; ++e) {
            w[e] += alpha * p[e];
            r[e] -= alpha * ap[e];
        }
        const double next = Dot(r, r);
        for (std::size_t e = 0; e < size; ++e)
            p[e] = r[e] + next / rr * p[e];
        rr = next;
    }
    return w;
}

double RootMeanSquare(const Rows& rows, const std::vector<double>& w) {
    double sum = 0;
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        const double error = Predict(rows, row, w) - rows.scores[row];
        sum += error * error;
    }
    return rows.Count() == 0 ? 0 : std::sqrt(sum / static_cast<double>(rows.Count()));
}

// Fits every stage; returns the table as the judgement reads it.
std::vector<std::int16_t> FitStages(const std::vector<Sample>& samples, int threads) {
    const std::vector<int> shared = SharedEntries();
    const std::size_t stageSize = static_cast<std::size_t>(engine::kStageLayout.size);
    std::vector<std::int16_t> table(stageSize * engine::kJudgeStages, 0);
    std::vector<std::string> report(engine::kJudgeStages);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int stage = next++; stage < engine::kJudgeStages; stage = next++) {
            const int low = stage * 4 + 1 - 2;
            const int high = stage * 4 + 4 + 2;
            Rows train, test;
            for (const Sample& sample : samples) {
                const int empties = engine::kSquares - engine::PopCount(sample.own | sample.opp);
                if (empties < low || empties > high)
                    continue;
                Rows& rows = sample.heldOut ? test : train;
                const std::size_t at = rows.entries.size();
                rows.entries.resize(at + kEntriesPerSample);
                ListEntries(sample, shared, &rows.entries[at]);
                rows.scores.push_back(sample.score);
            }
            const std::vector<double> w = Fit(train);
            for (std::size_t e = 0; e < stageSize; ++e) {
                const double points = std::round(10.0 * w[static_cast<std::size_t>(shared[e])]);
                table[static_cast<std::size_t>(stage) * stageSize + e] =
                    static_cast<std::int16_t>(std::clamp(points, -32000.0, 32000.0));
            }
            char line[160];
            std::snprintf(line, sizeof line,
                          "  stage %2d (%2d-%2d empty): %8zu positions, error %.2f stones "
                          "(held out: %zu, error %.2f)",
                          stage, stage * 4 + 1, stage * 4 + 4, train.Count(),
                          RootMeanSquare(train, w), test.Count(), RootMeanSquare(test, w));
            report[static_cast<std::size_t>(stage)] = line;
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::string& line : report)
        std::cerr << line << '\n';
    return table;
}

void Write(const std::string& path, const std::vector<std::int16_t>& table) {
    std::ofstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    file.write(engine::kJudgeFileMagic.data(),
               static_cast<std::streamsize>(engine::kJudgeFileMagic.size()));
    const std::uint32_t header[2] = {engine::kJudgeStages,
                                     static_cast<std::uint32_t>(engine::kStageLayout.size)};
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    file.write(reinterpret_cast<const char*>(table.data()),
               static_cast<std::streamsize>(table.size() * sizeof(std::int16_t)));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

// ---- The check: learned weights against the rule of thumb ----

std::vector<std::int16_t> Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[engine::kJudgeFileHeader];
    if (!file.read(header, sizeof header))
        throw std::runtime_error("cannot read " + path);
    std::uint32_t sizes[2];
    std::memcpy(sizes, header + 8, sizeof sizes);
    if (std::string_view(header, 8) != engine::kJudgeFileMagic ||
        sizes[0] != engine::kJudgeStages ||
        sizes[1] != static_cast<std::uint32_t>(engine::kStageLayout.size))
        throw std::runtime_error(path + " is not a weights file for these shapes and stages");
    std::vector<std::int16_t> table(std::size_t{sizes[0]} * sizes[1]);
    if (!file.read(reinterpret_cast<char*>(table.data()),
                   static_cast<std::streamsize>(table.size() * sizeof(std::int16_t))))
        throw std::runtime_error(path + " is cut short");
    return table;
}

// One game from opening `game / 2`, the learned weights playing black in
// even games: the final stone difference for the learned side.
int PlayCheckGame(const Options& options, int game, const std::int16_t* learned, Player& player) {
    std::seed_seq seeds{options.seed, std::uint64_t{999}, static_cast<std::uint64_t>(game / 2)};
    std::mt19937_64 random(seeds);
    const int randomPlies = 4 + static_cast<int>(random() % 9);
    player.solver.Forget();
    Bitboard own = 0x0000000810000000ULL;
    Bitboard opp = 0x0000001008000000ULL;
    bool learnedToMove = game % 2 == 0;
    for (int ply = 0;; ++ply) {
        const Bitboard moves = engine::LegalMoves(own, opp);
        const int sign = learnedToMove ? 1 : -1;
        if (moves == 0) {
            if (engine::LegalMoves(opp, own) == 0)
                return sign * engine::FinalStoneDifference(own, opp);
            std::swap(own, opp);
            learnedToMove = !learnedToMove;
            continue;
        }
        const int empties = engine::kSquares - engine::PopCount(own | opp);
        if (empties <= options.solveEmpties) {
            const engine::Position position{own, opp, engine::kBlack, engine::kBlack, 0};
            return sign * player.solver.Solve(position).score;
        }
        int square;
        if (ply < randomPlies) {
            square = RandomSquare(moves, random);
        } else {
            player.midgame.table.Clear();
            player.midgame.judgeWeights = learnedToMove ? learned : nullptr;
            square = player.build.searchRoot(player.midgame, own, opp, options.depth, -1).square;
        }
        Play(own, opp, square);
        learnedToMove = !learnedToMove;
    }
}

void CheckAgainstRules(const Options& options) {
    const std::vector<std::int16_t> learned = Read(options.output);
    std::vector<int> results(static_cast<std::size_t>(options.games));
    std::atomic<int> next{0};
    auto work = [&] {
        Player player;
        for (int game = next++; game < options.games; game = next++)
            results[static_cast<std::size_t>(game)] =
                PlayCheckGame(options, game, learned.data(), player);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    int won = 0, drawn = 0, lost = 0;
    long total = 0;
    for (const int result : results) {
        won += result > 0;
        drawn += result == 0;
        lost += result < 0;
        total += result;
    }
    std::printf("learned weights against the rule of thumb, %d plies deep: won %d, drew %d, "
                "lost %d; %+.2f stones a game\n",
                options.depth, won, drawn, lost, static_cast<double>(total) / options.games);
}

// ---- The command line ----

int Number(const std::string& name, const std::string& text, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < low || value > high)
        throw std::invalid_argument(name + " takes a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not '" + text + "'");
    return value;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = arg == "--games" || arg == "--rounds" || arg == "--depth" ||
                            arg == "--solve" || arg == "--seed" || arg == "--threads";
        if (valued && i + 1 >= argc)
            throw std::invalid_argument(arg + " needs a value");
        if (arg == "--games")
            options.games = Number(arg, argv[++i], 1, 10000000);
        else if (arg == "--rounds")
            options.rounds = Number(arg, argv[++i], 1, 100);
        else if (arg == "--depth")
            options.depth = Number(arg, argv[++i], 1, 20);
        else if (arg == "--solve")
            options.solveEmpties = Number(arg, argv[++i], 0, 24);
        else if (arg == "--seed")
            options.seed = static_cast<std::uint64_t>(Number(arg, argv[++i], 0, 1 << 30));
        else if (arg == "--against-rules")
            options.againstRules = true;
        else if (arg == "--threads")
            options.threads = Number(arg, argv[++i], 1, 256);
        else if (arg.rfind("--", 0) == 0)
            throw std::invalid_argument("unknown option " + arg);
        else if (options.output.empty())
            options.output = arg;
        else
            throw std::invalid_argument("one OUTPUT only, not also '" + arg + "'");
    }
    if (options.output.empty())
        throw std::invalid_argument("the weights file to write (OUTPUT) is missing");
    return options;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = Parse(argc, argv);
        if (options.againstRules) {
            CheckAgainstRules(options);
            return 0;
        }
        std::vector<Sample> samples;
        std::vector<std::int16_t> table;
        for (int round = 0; round < options.rounds; ++round) {
            const std::int16_t* weights = round == 0 ? nullptr : table.data();
            const std::vector<Sample> played = PlayRound(options, round, weights);
            samples.insert(samples.end(), played.begin(), played.end());
            std::cerr << "round " << round << ": " << played.size() << " positions, "
                      << samples.size() << " in all; fitting\n";
            table = FitStages(samples, options.threads);
            // Each round's weights, so that a long run stopped early leaves
            // the last round it finished.
            Write(options.output, table);
            std::cerr << "wrote " << options.output << '\n';
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "learn_judge: " << error.what() << '\n'
                  << "usage: learn_judge [--games N] [--rounds R] [--depth D] [--solve E] "
                     "[--seed S] [--threads T] OUTPUT\n"
                     "       learn_judge --against-rules [--games N] [--depth D] [--solve E] "
                     "[--seed S] [--threads T] WEIGHTS\n";
        return 2;
    }
}
