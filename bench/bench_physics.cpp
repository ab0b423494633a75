#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileBoxesCollider2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <memory>
#include <vector>

namespace
{

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kWalkers = 40;
constexpr int kCoins = 70;
constexpr int kWarmUpSteps = 100;

struct LevelBox
{
    Vector2 center;
    Vector2 size;
};

// About 300 tiles of 1 unit: six ground runs of 40 with gaps between them, ten floating ledges of six,
// each run merged into one box as the tile loader does.
std::vector<LevelBox> LevelBoxes()
{
    std::vector<LevelBox> boxes;
    for (int run = 0; run < 6; ++run)
    {
        boxes.push_back({{float(run) * 42.0f + 20.0f, -0.5f}, {40.0f, 1.0f}});
    }
    for (int ledge = 0; ledge < 10; ++ledge)
    {
        boxes.push_back({{float(ledge) * 25.0f + 10.0f, 4.0f}, {6.0f, 1.0f}});
    }
    return boxes;
}

// Six or seven walkers on each ground run; each paces up to 5.5 units right of its start, so none walks
// off the run's end.
float WalkerX(int i)
{
    return float(i % 6) * 42.0f + 5.0f + float(i / 6) * 4.5f;
}

float CoinX(int i)
{
    return 1.0f + float(i) * 3.6f;
}

int TurnEvery(int i)
{
    return 100 + i;
}

/// Paces to and fro like a patrolling monster and counts the contacts it is told about.
class Walker final : public Component
{
public:
    int turnEvery = 100;
    long contacts = 0;

    // Found once at start, as a component that drives its body does: the figure is the physics layer's,
    // not that of a component lookup in every step.
    void Start() override { m_body = GetComponent<Rigidbody2D>(); }
    void FixedUpdate() override
    {
        if (++m_steps % turnEvery == 0)
        {
            m_direction = -m_direction;
            GetTransform().Rotate({0.0f, 180.0f, 0.0f});
        }
        m_body->SetVelocity({m_direction * 2.0f, m_body->GetVelocity().y});
    }
    void OnCollisionStay2D(const Collision2D&) override { ++contacts; }
    void OnTriggerStay2D(Collider2D&) override { ++contacts; }

private:
    Rigidbody2D* m_body = nullptr;
    int m_steps = 0;
    float m_direction = 1.0f;
};

/// The level built from game objects and components, stepped by app frames of one fixed step each.
class LayerLevel
{
public:
    LayerLevel()
    {
        AppConfig config;
        config.headless = true;
        config.echoLog = false;
        m_app = std::make_unique<App>(config);
        InstallEngine(*m_app, {EB_SOURCE_DIR "/assets", std::nullopt});
        InstallPhysics(*m_app);
        m_app->GetTime().fixedDeltaTime = kStep;

        GameObject& ground = GameObject::Create("Ground");
        ground.SetLayer(9);
        std::vector<TileBox> tiles;
        for (const LevelBox& b : LevelBoxes())
        {
            tiles.push_back({b.center, b.size});
        }
        ground.AddComponent<TileBoxesCollider2D>().SetBoxes(tiles);
        for (int i = 0; i < kCoins; ++i)
        {
            GameObject& coin = GameObject::Create("Coin");
            coin.SetLayer(14);
            coin.GetTransform().SetPosition({CoinX(i), 1.0f, 0.0f});
            auto& circle = coin.AddComponent<CircleCollider2D>();
            circle.SetRadius(0.3f);
            circle.SetTrigger(true);
        }
        for (int i = 0; i < kWalkers; ++i)
        {
            GameObject& walker = GameObject::Create("Walker");
            walker.SetLayer(8);
            walker.GetTransform().SetPosition({WalkerX(i), 1.5f, 0.0f});
            auto& rb = walker.AddComponent<Rigidbody2D>();
            rb.SetFreezeRotation(true);
            auto& capsule = walker.AddComponent<CapsuleCollider2D>();
            capsule.SetSize({0.5f, 1.0f});
            capsule.SetFriction(0.0f);
            m_walkers.push_back(&walker.AddComponent<Walker>());
            m_walkers.back()->turnEvery = TurnEvery(i);
        }
        for (int i = 0; i < kWarmUpSteps; ++i)
        {
            Step();
        }
    }

    void Step() { m_app->Frame(kStep); }
    /// Contact hooks the walkers received so far.
    long Contacts() const
    {
        long n = 0;
        for (const Walker* w : m_walkers)
        {
            n += w->contacts;
        }
        return n;
    }

private:
    std::unique_ptr<App> m_app;
    std::vector<Walker*> m_walkers;
};

/// The same level in Box2D alone, with the same pacing logic.
class RawLevel
{
public:
    RawLevel() : m_world(b2Vec2(0.0f, -9.81f))
    {
        b2BodyDef groundDef;
        b2Body* ground = m_world.CreateBody(&groundDef);
        for (const LevelBox& b : LevelBoxes())
        {
            b2PolygonShape box;
            box.SetAsBox(b.size.x * 0.5f, b.size.y * 0.5f, b2Vec2(b.center.x, b.center.y), 0.0f);
            ground->CreateFixture(&box, 0.0f);
        }
        for (int i = 0; i < kCoins; ++i)
        {
            b2BodyDef def;
            def.position.Set(CoinX(i), 1.0f);
            b2CircleShape circle;
            circle.m_radius = 0.3f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            m_world.CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < kWalkers; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position.Set(WalkerX(i), 1.5f);
            b2Body* body = m_world.CreateBody(&def);
            b2CircleShape foot;
            foot.m_radius = 0.25f;
            b2FixtureDef fixture;
            fixture.shape = &foot;
            fixture.density = 1.0f;
            fixture.friction = 0.0f;
            foot.m_p.Set(0.0f, -0.25f);
            body->CreateFixture(&fixture);
            foot.m_p.Set(0.0f, 0.25f);
            body->CreateFixture(&fixture);
            // The capsule's straight part as CapsuleCollider2D builds it: sides flush with the circles,
            // narrowing at once inside them.
            constexpr float kRadius = 0.25f;
            constexpr float kHalfStraight = 0.25f;
            const float side = kRadius - b2_polygonRadius;
            const float tuck = kRadius * 0.6f;
            const b2Vec2 points[8] = {
                {side, kHalfStraight},         {tuck, kHalfStraight + tuck}, {-tuck, kHalfStraight + tuck},
                {-side, kHalfStraight},        {-side, -kHalfStraight},      {-tuck, -kHalfStraight - tuck},
                {tuck, -kHalfStraight - tuck}, {side, -kHalfStraight},
            };
            b2PolygonShape middle;
            middle.Set(points, 8);
            fixture.shape = &middle;
            body->CreateFixture(&fixture);
            m_walkers.push_back({body, TurnEvery(i)});
        }
        for (int i = 0; i < kWarmUpSteps; ++i)
        {
            Step();
        }
    }

    void Step()
    {
        for (RawWalker& w : m_walkers)
        {
            if (++w.steps % w.turnEvery == 0)
            {
                w.direction = -w.direction;
            }
            w.body->SetLinearVelocity(b2Vec2(w.direction * 2.0f, w.body->GetLinearVelocity().y));
        }
        m_world.Step(kStep, 8, 3);
    }

private:
    struct RawWalker
    {
        b2Body* body;
        int turnEvery;
        int steps = 0;
        float direction = 1.0f;
    };
    b2World m_world;
    std::vector<RawWalker> m_walkers;
};

void BM_LevelStepOurLayer(benchmark::State& state)
{
    LayerLevel level;
    for (auto _ : state)
    {
        level.Step();
    }
}
BENCHMARK(BM_LevelStepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_LevelStepRawBox2D(benchmark::State& state)
{
    RawLevel level;
    for (auto _ : state)
    {
        level.Step();
    }
}
BENCHMARK(BM_LevelStepRawBox2D)->Unit(benchmark::kMicrosecond);

// Processor time of this thread in microseconds: unlike the wall clock, not stretched by other programs
// competing for the machine.
double ThreadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Both worlds side by side in one run, alternating in blocks so that drift in the machine hits both.
void BM_LevelStepRatio(benchmark::State& state)
{
    LayerLevel layer;
    RawLevel raw;
    double layerTime = 0.0;
    double rawTime = 0.0;
    constexpr int kBlock = 50;
    long contactsBefore = layer.Contacts();
    for (auto _ : state)
    {
        const double t0 = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i)
        {
            layer.Step();
        }
        const double t1 = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i)
        {
            raw.Step();
        }
        layerTime += t1 - t0;
        rawTime += ThreadMicroseconds() - t1;
    }
    double steps = double(state.iterations()) * kBlock;
    state.counters["layer_us"] = layerTime / steps;
    state.counters["raw_us"] = rawTime / steps;
    state.counters["ratio"] = layerTime / rawTime;
    state.counters["hooks_per_step"] = double(layer.Contacts() - contactsBefore) / steps;
}
BENCHMARK(BM_LevelStepRatio)->Unit(benchmark::kMillisecond);

void BM_OverlapCircleAllGroundCheck(benchmark::State& state)
{
    LayerLevel level;
    // A walker's ground check: a small circle at its feet against the ground layer.
    Vector2 feet{WalkerX(7), 0.05f};
    size_t found = 0;
    for (auto _ : state)
    {
        std::vector<Collider2D*> hits = Physics2D::OverlapCircleAll(feet, 0.2f, LayerMask::Of({9}));
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found_per_query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapCircleAllGroundCheck);

void BM_RaycastAcrossLevel(benchmark::State& state)
{
    LayerLevel level;
    Vector2 origin{WalkerX(7) + 0.5f, 1.0f};
    size_t hits = 0;
    for (auto _ : state)
    {
        RaycastHit2D hit = Physics2D::Raycast(origin, {1.0f, 0.0f}, 5.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit.distance);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastAcrossLevel);

} // namespace
